#pragma once
// Heavy tests run a smaller version under the sanitizers, where the game runs
// ten to thirty times slower: fewer seeds, battles, frames or turns, each still
// asserting the same point. The full version runs in the normal build.
namespace buildkind {

#ifdef ORVANE_SANITIZE
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// FULL in the normal build, SMALL under the sanitizers.
template <class T>
T FullOr(T full, T small) {
  return kSanitized ? small : full;
}

}  // namespace buildkind
