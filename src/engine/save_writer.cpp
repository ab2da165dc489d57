#include "engine/save_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <system_error>

namespace eng {

std::string ErrnoText() { return std::generic_category().message(errno); }

bool WriteAll(int fd, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ::ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += static_cast<std::size_t>(n);
    else if (n < 0 && errno == EINTR) continue;
    else return false;
  }
  return true;
}

namespace {

// The committed store FROM becomes the backup TO, atomically: a hard link
// (renamed over an old backup still there; a copy where links are refused).
void KeepBackup(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(from, ec)) return;
  if (::link(from.c_str(), to.c_str()) == 0) return;
  const std::filesystem::path tmp = to.string() + ".tmp";
  std::filesystem::remove(tmp, ec);
  if (::link(from.c_str(), tmp.c_str()) != 0 &&
      !std::filesystem::copy_file(from, tmp, std::filesystem::copy_options::overwrite_existing, ec))
    return;
  // A rename between two names of one file does nothing: the link goes too.
  std::rename(tmp.c_str(), to.c_str());
  std::filesystem::remove(tmp, ec);
}

// Moves the backup BACKUP to TMP for the next store to be written into:
// writing over a file's own room costs the file system less than making a
// new file and freeing the old backup's. Only a backup that is a plain file
// of its own is taken, never one that is TARGET under a second name, and
// only while TARGET is a file that can take its place: without a store on
// disk the backup is the one good copy, and a failed write must not lose it.
bool TakeOldBackup(const std::filesystem::path& target, const std::filesystem::path& backup,
                   const std::filesystem::path& tmp) {
  struct stat b {}, t {};
  if (::lstat(backup.c_str(), &b) != 0 || !S_ISREG(b.st_mode) || b.st_nlink != 1) return false;
  if (::stat(target.c_str(), &t) != 0 || !S_ISREG(t.st_mode)) return false;
  if (t.st_ino == b.st_ino && t.st_dev == b.st_dev) return false;
  return std::rename(backup.c_str(), tmp.c_str()) == 0;
}

}  // namespace

bool CommitStore(const std::filesystem::path& dir, const std::string& name, std::string_view content,
                 const StoreCommitHook& hook, std::string& error) {
  const std::filesystem::path target = dir / name;
  const std::filesystem::path tmp = dir / (name + ".tmp");
  std::error_code ec;
  if (!dir.empty() && !std::filesystem::exists(dir, ec)) std::filesystem::create_directories(dir, ec);

  const std::filesystem::path backup = dir / (name + ".bak");
  // The file is written over from its start and cut to the new length, so a
  // reused backup or a temporary file left by a killed commit is replaced
  // whole. Should the commit fail, the store on disk is kept as the backup
  // in place of the one taken.
  const bool tookBackup = TakeOldBackup(target, backup, tmp);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "cannot write " + tmp.string() + ": " + ErrnoText();
    if (tookBackup) {
      std::filesystem::remove(tmp, ec);
      KeepBackup(target, backup);
    }
    return false;
  }
  // One write of the whole text (repeated only for what a short write left).
  bool ok = WriteAll(fd, content);
  ok = ok && ::ftruncate(fd, static_cast<off_t>(content.size())) == 0;
  ok = ok && ::fsync(fd) == 0;
  std::string why = ok ? std::string() : ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = ErrnoText();
  }
  if (!ok) {
    error = "cannot write " + tmp.string() + ": " + why;
    std::filesystem::remove(tmp, ec);
    if (tookBackup) KeepBackup(target, backup);
    return false;
  }
  KeepBackup(target, backup);
  if (std::rename(tmp.c_str(), target.c_str()) != 0) {
    error = "cannot replace " + target.string() + ": " + ErrnoText();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  if (hook) hook(name, content);
  // Make the rename itself durable; a failure here still leaves a whole file.
  const std::filesystem::path dirPath = dir.empty() ? std::filesystem::path(".") : dir;
  const int dirFd = ::open(dirPath.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

bool SaveWriter::start(const std::filesystem::path& dir, const std::string& name, const std::string& content,
                       const StoreCommitHook& hook, const std::function<void()>* build) {
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
      return false;  // no thread to be had: the caller commits itself
    }
  }
  {
    std::lock_guard lock(mutex_);
    dir_ = &dir;
    name_ = &name;
    content_ = &content;
    hook_ = &hook;
    build_ = build && *build ? build : nullptr;
    started_ = true;
    built_ = build_ == nullptr;
    finished_ = false;
  }
  wake_.notify_one();
  return true;
}

bool SaveWriter::busy() const {
  std::lock_guard lock(mutex_);
  return started_ && !finished_;
}

void SaveWriter::waitBuilt() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !started_ || built_ || finished_; });
}

bool SaveWriter::wait(std::string& error) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !started_ || finished_; });
  started_ = false;
  error = std::move(error_);
  error_.clear();
  return ok_;
}

void SaveWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || (started_ && !finished_); });
    // A commit handed over before the end is still written.
    if (!(started_ && !finished_)) return;
    const std::filesystem::path& dir = *dir_;
    const std::string& name = *name_;
    const std::string& content = *content_;
    const StoreCommitHook& hook = *hook_;
    const std::function<void()>* build = build_;
    lock.unlock();
    std::string error;
    bool builtWhole = true;
    if (build) {
      try {
        (*build)();
      } catch (const std::exception& e) {
        builtWhole = false;
        error = std::string("cannot build the text of ") + name + ": " + e.what();
      }
      lock.lock();
      built_ = true;
      done_.notify_all();
      lock.unlock();
    }
    const bool ok = builtWhole && CommitStore(dir, name, content, hook, error);
    lock.lock();
    ok_ = ok;
    error_ = std::move(error);
    finished_ = true;
    done_.notify_all();
  }
}

}  // namespace eng
