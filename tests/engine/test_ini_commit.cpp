// How a commit reaches the disk: killed at any moment inside it, the store
// and its backup are whole; a commit that cannot be written (no room to
// write, a directory in the file's place, a file-size limit) is reported
// with the file and the reason and the program goes on; and a settings
// access between two commits of the running store leaves both to the
// writer thread.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "engine/ini_store.h"
#include "../scratch_dir.h"
#include "store_text.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The generation a store of the kill test holds, or -1 when the file is
// not a whole store of it (missing, cut, or not matching its check value).
long Generation(const fs::path& p) {
  const std::string text = Slurp(p);
  const std::size_t line = text.rfind("; end of store check ");
  if (line == std::string::npos || text.substr(line) != storetext::CompletionLine(text.substr(0, line))) return -1;
  const std::size_t at = text.find("[Gen]\nGen=");
  return at == std::string::npos ? -1 : std::stol(text.substr(at + 10));
}

// A child commits a large store again and again (generation 1, 2, ...);
// each kill is aimed inside a commit's writing, once two have landed. The store
// must then be a whole generation and the backup a whole one too, the
// store's or the one before it: never missing, never cut. The kills that
// leave the temporary file behind landed inside the write itself.
TEST(IniCommitKill, TheStoreAndItsBackupAreWholeAfterAKillInsideACommit) {
#ifdef ORVANE_SANITIZE
  const int kills = 15;
#else
  const int kills = 60;
#endif
  struct Shared {
    std::atomic<long> committed{0};
  };
  void* mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  std::mt19937_64 rnd(44);
  int insideWrite = 0;
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE(k);
    const scratch::Dir folder("ini-kill");
    ASSERT_TRUE(folder.made());
    Shared* shared = new (mem) Shared;
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      eng::IniStore store(folder.path());
      store.setStrict(false);
      for (long gen = 1;; ++gen) {
        store.open("Orvane.ini");
        store.writeReal("Gen", "Gen", static_cast<double>(gen));
        for (int i = 0; i < 20000; ++i) store.writeReal("Rows", "K" + std::to_string(i), static_cast<double>(gen + i));
        if (!store.close()) _exit(3);
        shared->committed = gen;
      }
    }
    // The child goes whatever ends this run, a failed assertion too.
    struct Reap {
      pid_t pid;
      ~Reap() {
        if (pid > 0) {
          ::kill(pid, SIGKILL);
          ::waitpid(pid, nullptr, 0);
        }
      }
    } reap{child};
    // Two commits landed; then one commit watched, from the moment its
    // temporary file appears to its end; the kill lands within that span
    // of the next one (the write, its sync, the backup's link, the rename).
    const auto until = std::chrono::steady_clock::now() + 60s;
    // The answer that ended the wait is the one kept: asked again, a file
    // seen a moment ago may already have been renamed.
    const auto waitFor = [&](const std::function<bool()>& done) {
      while (std::chrono::steady_clock::now() < until)
        if (done()) return true;
      return done();
    };
    const fs::path tmp = folder / "Orvane.ini.tmp";
    ASSERT_TRUE(waitFor([&] { return shared->committed >= 2; })) << "the child did not commit";
    long began = shared->committed;
    ASSERT_TRUE(waitFor([&] { return fs::exists(tmp) || shared->committed != began; }));
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&] { return shared->committed != began; }));
    const auto span = std::chrono::steady_clock::now() - t0;
    began = shared->committed;
    ASSERT_TRUE(waitFor([&] { return fs::exists(tmp) || shared->committed != began; }));
    std::this_thread::sleep_for(std::chrono::nanoseconds(std::uniform_int_distribution<long long>(
        0, std::chrono::duration_cast<std::chrono::nanoseconds>(span).count())(rnd)));
    ::kill(child, SIGKILL);
    int ws = 0;
    ::waitpid(child, &ws, 0);
    reap.pid = -1;
    ASSERT_TRUE(WIFSIGNALED(ws)) << "the child ended by itself";
    insideWrite += fs::exists(folder / "Orvane.ini.tmp");
    const long store = Generation(folder / "Orvane.ini"), backup = Generation(folder / "Orvane.ini.bak");
    EXPECT_GE(store, 2);
    EXPECT_TRUE(backup == store || backup == store - 1) << "store " << store << ", backup " << backup;
    shared->~Shared();
  }
  munmap(mem, sizeof(Shared));
  std::printf("%d of %d kills landed inside a commit's write\n", insideWrite, kills);
  EXPECT_GT(insideWrite, 0) << "no kill landed inside the write";
}

// Each way a commit can fail, for a commit written at once, one left to the
// next flush and one handed to the writer thread. Run in a child of its own
// (the limit and the lost rights stay there): it exits 0 when the commit
// failed, the program lived on, the store and its backup are as they were
// and nothing is left beside them; stderr must name the file and the reason.
struct FailCase {
  const char* what;
  const char* reason;  // as stderr says it
  std::function<void(const fs::path&)> spoil;
};

enum class Way { kAtOnce, kAtTheFlush, kOnTheWriter };

int FailOneCommit(const fs::path& dir, const FailCase& c, Way way) {
  eng::IniStore store(dir);
  for (double will : {1.0, 2.0}) {
    store.open("Orvane.ini");
    store.writeReal("Will", "Will", will);
    if (!store.close()) return 10;
  }
  const std::string was = Slurp(dir / "Orvane.ini"), backup = Slurp(dir / "Orvane.ini.bak");
  c.spoil(dir);
  store.open("Orvane.ini");
  store.writeReal("Will", "Will", 3);
  store.writeString("Long", "Long", std::string(100000, 'x'));
  bool ok = true;
  switch (way) {
    case Way::kAtOnce: ok = store.close(); break;
    case Way::kAtTheFlush:
      store.closeDeferred();
      ok = store.flush();
      break;
    case Way::kOnTheWriter:
      store.closeDeferred();
      store.startFlush();
      for (int i = 0; i < 20000 && store.pending(); ++i) {
        std::this_thread::sleep_for(1ms);
        store.startFlush();
      }
      ok = store.pending() ? true : store.lastError().empty();
      break;
  }
  if (ok) return 11;
  if (store.lastError().empty()) return 12;
  if (fs::is_regular_file(dir / "Orvane.ini") && Slurp(dir / "Orvane.ini") != was) return 13;
  if (Slurp(dir / "Orvane.ini.bak") != backup) return 14;
  if (fs::exists(dir / "Orvane.ini.tmp")) return 15;
  // And the game goes on: a later store can still be worked with.
  store.open("Orvane.ini");
  if (store.readReal("Will", "Will", -1) < 0) return 16;
  store.discard();
  return 0;
}

// Runs BODY in a child with its stderr caught: the child's exit status
// (-1 when it died of a signal) and what it said.
int InAChild(const std::function<int()>& body, std::string& said) {
  int out[2];
  if (::pipe(out) != 0) return -2;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return -2;
  if (child == 0) {
    ::close(out[0]);
    ::dup2(out[1], 2);
    _exit(body());
  }
  ::close(out[1]);
  said.clear();
  char buf[4096];
  for (::ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int ws = 0;
  ::waitpid(child, &ws, 0);
  return WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
}

TEST(IniCommitFailure, AFailedCommitIsReportedAndTheProgramGoesOn) {
  const FailCase cases[] = {
      {"a folder that cannot be written", "Permission denied",
       [](const fs::path& dir) {
         ::chmod(dir.c_str(), 0555);
         // Root writes anywhere: the rights are given up for good.
         if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(20);
       }},
      {"a directory in the file's place", "Is a directory",
       [](const fs::path& dir) {
         fs::remove(dir / "Orvane.ini");
         fs::create_directories(dir / "Orvane.ini" / "inside");
       }},
      {"a file-size limit", "File too large",
       [](const fs::path&) {
         // No handler set here: the store itself must keep SIGXFSZ from
         // ending the program.
         rlimit small{};
         ::getrlimit(RLIMIT_FSIZE, &small);
         small.rlim_cur = 4096;
         ::setrlimit(RLIMIT_FSIZE, &small);
       }},
  };
  for (const FailCase& c : cases) {
    for (const Way way : {Way::kAtOnce, Way::kAtTheFlush, Way::kOnTheWriter}) {
      SCOPED_TRACE(std::string(c.what) + ", way " + std::to_string(static_cast<int>(way)));
      const scratch::Dir folder("ini-fail");
      ASSERT_TRUE(folder.made());
      std::string said;
      EXPECT_EQ(InAChild([&] { return FailOneCommit(folder.path(), c, way); }, said), 0) << said;
      EXPECT_NE(said.find(std::string("Orvane.ini was not saved: ")), std::string::npos) << said;
      EXPECT_NE(said.find(c.reason), std::string::npos) << said;
      ::chmod(folder.path().c_str(), 0700);
    }
  }
}

// The store's writer held in each commit until LETGO is set (or MOST has
// passed), counting the commits it makes.
struct HeldWriter {
  HeldWriter(eng::IniStore& store, std::chrono::seconds most) {
    store.setCommitHook([this, most](std::string_view, std::string_view) {
      const auto until = std::chrono::steady_clock::now() + most;
      while (!letGo && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
      ++committed;
    });
  }
  std::atomic<bool> letGo{false};
  std::atomic<int> committed{0};
};

// A settings access: the running store closed for a commit, the settings
// store opened, written and closed, the running store opened again. None
// of it waits for the disk; the running store goes on from its copy (with
// what was written before the access), and the next flush lands both.
TEST(IniCommitDeferred, ASettingsAccessLeavesBothCommitsToTheWriter) {
  const scratch::Dir folder("ini-settings");
  ASSERT_TRUE(folder.made());
  eng::IniStore store(folder.path());
  HeldWriter held(store, 20s);
  auto& letGo = held.letGo;
  auto& committed = held.committed;
  store.open("Orvane.ini");
  store.writeReal("Will", "Will", 5);
  for (int access = 1; access <= 2; ++access) {
    SCOPED_TRACE(access);
    letGo = false;
    committed = 0;
    store.writeReal("Turn", "Turn", access);
    store.closeDeferred();
    store.open("OrvaneOpen.ini");
    store.writeReal("Velmorrow", "Diamond", 14 - access);
    store.closeDeferred();
    store.open("Orvane.ini");
    // The writer is held up in its first commit: had anything waited for
    // it, the hook's wait would have run out first, and it did not.
    store.startFlush();
    EXPECT_EQ(store.readReal("Will", "Will", -1), 5);
    EXPECT_EQ(store.readReal("Turn", "Turn", -1), access);
    store.writeReal("Later", "Later", access);
    EXPECT_TRUE(store.pending());
    EXPECT_EQ(committed, 0);
    letGo = true;
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(committed, 2);
    EXPECT_NE(Slurp(folder / "Orvane.ini").find("Turn=" + std::to_string(access)), std::string::npos);
    EXPECT_NE(Slurp(folder / "OrvaneOpen.ini").find("Diamond=" + std::to_string(14 - access)), std::string::npos);
  }
  // What was written after the last access reaches the file with the next
  // commit, and a store changed on disk meanwhile is read afresh.
  ASSERT_TRUE(store.close());
  EXPECT_NE(Slurp(folder / "Orvane.ini").find("Later=2"), std::string::npos);
  std::ofstream(folder / "Orvane.ini", std::ios::binary) << storetext::Committed("[Will]\nWill=8\n");
  store.open("OrvaneOpen.ini");
  store.discard();
  store.open("Orvane.ini");
  EXPECT_EQ(store.readReal("Will", "Will", -1), 8);
  store.discard();
}

// A turn's save (its keys filled in on the writer thread) closed while a
// settings commit still waits: neither is written in the frame.
TEST(IniCommitDeferred, ATurnsSaveAfterASettingsWriteWaitsForNothing) {
  struct OneRow : eng::IniStore::FillJob {
    void fill(eng::IniStore::Filler& into) const override { into.writeReal("Rows", "K0", 7); }
  };
  const scratch::Dir folder("ini-filled");
  ASSERT_TRUE(folder.made());
  eng::IniStore store(folder.path());
  HeldWriter held(store, 5s);
  auto& letGo = held.letGo;
  auto& committed = held.committed;
  store.open("OrvaneOpen.ini");
  store.writeReal("Velmorrow", "Diamond", 4);
  store.closeDeferred();
  store.open("Orvane.ini");
  store.writeReal("Turn", "Turn", 3);
  store.fillJob<OneRow>();
  store.closeDeferredFilled();
  store.open("Orvane.ini");
  EXPECT_EQ(committed, 0);
  store.startFlush();
  letGo = true;
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(committed, 2);
  EXPECT_NE(Slurp(folder / "Orvane.ini").find("K0=7"), std::string::npos);
  EXPECT_NE(Slurp(folder / "OrvaneOpen.ini").find("Diamond=4"), std::string::npos);
  store.discard();
}

// Commits of one store land in the order they were made, whichever slot of
// the writer each waits in: here the running store's first commit waits
// beside the settings store's, the settings one is written by a file check,
// and the running store's second commit then takes the free slot.
TEST(IniCommitDeferred, CommitsOfOneStoreLandInTheOrderMade) {
  const scratch::Dir folder("ini-order");
  ASSERT_TRUE(folder.made());
  eng::IniStore store(folder.path());
  store.open("OrvaneOpen.ini");
  store.writeReal("Velmorrow", "Diamond", 3);
  store.closeDeferred();
  for (double turn : {1.0, 2.0}) {
    store.open("Orvane.ini");
    store.writeReal("Turn", "Turn", turn);
    store.closeDeferred();
    EXPECT_TRUE(store.fileOccupied("OrvaneOpen.ini"));
  }
  store.startFlush();
  EXPECT_TRUE(store.flush());
  EXPECT_NE(Slurp(folder / "Orvane.ini").find("Turn=2"), std::string::npos) << Slurp(folder / "Orvane.ini");
  EXPECT_NE(Slurp(folder / "OrvaneOpen.ini").find("Diamond=3"), std::string::npos);
}

}  // namespace
