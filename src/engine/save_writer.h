#pragma once
// Committing a store's text to disk, and the one thread that does it for a
// deferred commit, so that the frame after a save never waits for the disk.
// A commit is atomic: the text goes into a fresh NAME.tmp and is synced;
// only then does the file it replaces become NAME.bak (a hard link renamed
// over the older backup), NAME.tmp is renamed over NAME and the folder is
// synced. Nothing whole is written into or removed before the new text is
// whole on disk, so a kill at any moment leaves NAME the old or the new
// store and NAME.bak the older or the old one.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace eng {

// Called after each successful commit with the store's name and the bytes
// now on disk (on the writer thread for a deferred commit).
using StoreCommitHook = std::function<void(std::string_view name, std::string_view content)>;

// The text of the calling thread's errno (thread-safe, unlike strerror).
std::string ErrnoText();

// A write past the process's file-size limit (ulimit -f) would otherwise
// end the program by SIGXFSZ; ignored, the write fails with EFBIG and the
// commit is reported as any failed commit is. The stores call this.
void IgnoreFileSizeSignal();

// Writes all of BYTES to the open file FD, again for what a short or
// interrupted write left; false on an error (errno says which).
bool WriteAll(int fd, std::string_view bytes);

// Writes CONTENT as the store NAME in DIR (see above). False, with ERROR,
// when it could not be written; the store on disk is then kept.
bool CommitStore(const std::filesystem::path& dir, const std::string& name, std::string_view content,
                 const StoreCommitHook& hook, std::string& error);

// The writer thread: commits in two slots (a store's own commit and one of
// another store handed over meanwhile), written one at a time in the order
// started, each started by start() and collected by wait(). Everything a
// commit reads (folder, name, text, hook) belongs to the caller, who leaves
// it unchanged until wait() for its slot has returned. A commit may first
// build its text on the thread (BUILD, writing CONTENT); what the build
// reads the caller leaves unchanged until waitBuilt() has returned.
class SaveWriter {
 public:
  static constexpr int kSlots = 2;
  SaveWriter() = default;
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Hands a commit to the thread (started on first use) in SLOT, which must
  // be idle (nothing started, or its last commit collected by wait()).
  // False when no thread could be started: nothing was handed over.
  bool start(int slot, const std::filesystem::path& dir, const std::string& name, const std::string& content,
             const StoreCommitHook& hook, const std::function<void()>* build = nullptr);
  // True while SLOT's started commit is still being written.
  bool busy(int slot) const;
  // Waits until SLOT's started commit has its text built (at once when it
  // came built, or nothing was started).
  void waitBuilt(int slot);
  // Waits for SLOT's started commit; its result, with ERROR when it failed.
  bool wait(int slot, std::string& error);

 private:
  void run();

  struct Job {
    // The commit in hand (pointers into the caller's, see above).
    const std::filesystem::path* dir = nullptr;
    const std::string* name = nullptr;
    const std::string* content = nullptr;
    const StoreCommitHook* hook = nullptr;
    const std::function<void()>* build = nullptr;
    bool started = false, built = false, finished = false;
    bool ok = true;
    std::uint64_t order = 0;  // when it was started: the older goes first
    std::string error;
  };
  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  Job jobs_[kSlots];
  std::uint64_t started_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace eng
