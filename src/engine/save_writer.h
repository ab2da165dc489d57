#pragma once
// Committing a store's text to disk, and the one thread that does it for a
// deferred commit, so that the frame after a save never waits for the disk.
// A commit is atomic: the text goes into NAME.tmp (reusing the old backup's
// room), is synced, the file it replaces becomes NAME.bak (a hard link),
// NAME.tmp is renamed over NAME and the folder is synced; a crash at any
// point leaves either the old or the new file.
#include <condition_variable>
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

// Writes all of BYTES to the open file FD, again for what a short or
// interrupted write left; false on an error (errno says which).
bool WriteAll(int fd, std::string_view bytes);

// Writes CONTENT as the store NAME in DIR (see above). False, with ERROR,
// when it could not be written; the store on disk is then kept.
bool CommitStore(const std::filesystem::path& dir, const std::string& name, std::string_view content,
                 const StoreCommitHook& hook, std::string& error);

// The writer thread: one commit at a time, started by start() and collected
// by wait(). Everything a commit reads (folder, name, text, hook) belongs to
// the caller, who leaves it unchanged until wait() has returned. A commit
// may first build its text on the thread (BUILD, writing CONTENT); what the
// build reads the caller leaves unchanged until waitBuilt() has returned.
class SaveWriter {
 public:
  SaveWriter() = default;
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Hands a commit to the thread (started on first use); the writer must be
  // idle (nothing started, or the last commit collected by wait()). False
  // when no thread could be started: nothing was handed over.
  bool start(const std::filesystem::path& dir, const std::string& name, const std::string& content,
             const StoreCommitHook& hook, const std::function<void()>* build = nullptr);
  // True while a started commit is still being written.
  bool busy() const;
  // Waits until the started commit's text is built (at once when it came
  // built, or nothing was started).
  void waitBuilt();
  // Waits for the started commit; its result, with ERROR when it failed.
  bool wait(std::string& error);

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  // The commit in hand (pointers into the caller's, see above).
  const std::filesystem::path* dir_ = nullptr;
  const std::string* name_ = nullptr;
  const std::string* content_ = nullptr;
  const StoreCommitHook* hook_ = nullptr;
  const std::function<void()>* build_ = nullptr;
  bool started_ = false, built_ = false, finished_ = false, stop_ = false;
  bool ok_ = true;
  std::string error_;
  std::thread thread_;
};

}  // namespace eng
