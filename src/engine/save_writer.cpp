#include "engine/save_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <system_error>

namespace eng {

std::string ErrnoText() { return std::generic_category().message(errno); }

void IgnoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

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
  if (::link(from.c_str(), tmp.c_str()) != 0) {
    // A copy is a new file: synced before it takes the backup's name, as
    // the store itself was.
    if (!std::filesystem::copy_file(from, tmp, std::filesystem::copy_options::overwrite_existing, ec)) return;
    const int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) {
      std::filesystem::remove(tmp, ec);
      return;
    }
  }
  // A rename between two names of one file does nothing: the link goes too.
  std::rename(tmp.c_str(), to.c_str());
  std::filesystem::remove(tmp, ec);
}

}  // namespace

bool CommitStore(const std::filesystem::path& dir, const std::string& name, std::string_view content,
                 const StoreCommitHook& hook, std::string& error) {
  const std::filesystem::path target = dir / name;
  const std::filesystem::path tmp = dir / (name + ".tmp");
  std::error_code ec;
  if (!dir.empty() && !std::filesystem::exists(dir, ec)) std::filesystem::create_directories(dir, ec);

  const std::filesystem::path backup = dir / (name + ".bak");
  // A fresh file every time: a temporary file left by a killed commit (or
  // anything else standing at that name) is removed first, so the text
  // never goes into a file that is also another name's. The old store and
  // its backup stay untouched until the new text is whole and synced.
  std::filesystem::remove(tmp, ec);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "cannot write " + tmp.string() + ": " + ErrnoText();
    return false;
  }
  // One write of the whole text (repeated only for what a short write left).
  bool ok = WriteAll(fd, content);
  ok = ok && ::fsync(fd) == 0;
  std::string why = ok ? std::string() : ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = ErrnoText();
  }
  if (!ok) {
    error = "cannot write " + tmp.string() + ": " + why;
    std::filesystem::remove(tmp, ec);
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

bool SaveWriter::start(int slot, const std::filesystem::path& dir, const std::string& name,
                       const std::string& content, const StoreCommitHook& hook,
                       const std::function<void()>* build) {
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
      return false;  // no thread to be had: the caller commits itself
    }
  }
  {
    std::lock_guard lock(mutex_);
    Job& job = jobs_[slot];
    job.dir = &dir;
    job.name = &name;
    job.content = &content;
    job.hook = &hook;
    job.build = build && *build ? build : nullptr;
    job.started = true;
    job.built = job.build == nullptr;
    job.finished = false;
    job.order = ++started_;
  }
  wake_.notify_one();
  return true;
}

bool SaveWriter::busy(int slot) const {
  std::lock_guard lock(mutex_);
  return jobs_[slot].started && !jobs_[slot].finished;
}

void SaveWriter::waitBuilt(int slot) {
  std::unique_lock lock(mutex_);
  const Job& job = jobs_[slot];
  done_.wait(lock, [&job] { return !job.started || job.built || job.finished; });
}

bool SaveWriter::wait(int slot, std::string& error) {
  std::unique_lock lock(mutex_);
  Job& job = jobs_[slot];
  done_.wait(lock, [&job] { return !job.started || job.finished; });
  job.started = false;
  error = std::move(job.error);
  job.error.clear();
  return job.ok;
}

void SaveWriter::run() {
  std::unique_lock lock(mutex_);
  // The oldest commit started and not yet written, or null.
  const auto next = [this]() -> Job* {
    Job* first = nullptr;
    for (Job& job : jobs_)
      if (job.started && !job.finished && (first == nullptr || job.order < first->order)) first = &job;
    return first;
  };
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || next() != nullptr; });
    // A commit handed over before the end is still written.
    Job* job = next();
    if (job == nullptr) return;
    const std::filesystem::path& dir = *job->dir;
    const std::string& name = *job->name;
    const std::string& content = *job->content;
    const StoreCommitHook& hook = *job->hook;
    const std::function<void()>* build = job->build;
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
      job->built = true;
      done_.notify_all();
      lock.unlock();
    }
    const bool ok = builtWhole && CommitStore(dir, name, content, hook, error);
    lock.lock();
    job->ok = ok;
    job->error = std::move(error);
    job->finished = true;
    done_.notify_all();
  }
}

}  // namespace eng
