// Committing a store: closing at once or deferred, fill jobs and later
// writes, the writer thread's two slots, flushing, and parked copies.
#include "engine/ini_store.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/ini_store_text.h"
#include "engine/save_writer.h"

namespace eng {

using namespace ini_text;

namespace {

// Every failed commit is told, whoever asked for it: the game goes on with
// the store unsaved, and the player's next commit tries again.
void ReportFailedCommit(const std::string& name, const std::string& error) {
  std::fprintf(stderr, "orvane: %s was not saved: %s\n", name.c_str(), error.c_str());
}

}  // namespace

void IniStore::runLater() {
  later_ = false;
  laterJob_->write(*this);
}

void IniStore::textOut() {
  if (building_) {
    writer_.waitBuilt(kMainSlot);
    building_ = false;
  } else if (unbuilt_) {
    buildText();
    unbuilt_ = false;
  }
  filling_ = false;
}

void IniStore::buildText() {
  if (filling_) {
    ++fills_;
    Filler into(*this);
    fillJob_->fill(into);
    for (auto& [name, section] : sections_)
      if (section.filledBy == fills_) section.laidBy = fills_;  // laid by this fill alone
    // What closeDeferred() does at once, done once the keys are in; the
    // fill's lines are left for the first lookup on the game thread.
    deleted_.clear();
    settleAll(false);
  }
  serialise(text_);
}

void IniStore::park() {
  textOut();  // nothing builds from the copy once it is parked
  parked_.name = keptName_;
  parked_.sections.swap(sections_);
  parked_.index.swap(sectionIndex_);
  parked_.deleted.swap(deleted_);
  std::swap(parked_.dead, dead_);
  // The file as this copy wrote or read it; one changed since is read afresh.
  parked_.stamped = !pending_;
  parked_.stamp = keptStamp_;
  parked_.held = true;
  kept_ = false;
  clear();  // the parked-in containers were the older parked copy's
}

bool IniStore::unpark(std::string_view name) {
  if (!parked_.held || name != parked_.name) return false;
  FileStamp now;
  const bool current = (pending_ && keptName_ == name) ||
                       (parked_.stamped && stamp(dir_ / parked_.name, now) && now == parked_.stamp);
  if (!current) {
    dropParked();
    return false;
  }
  clear();
  sections_.swap(parked_.sections);
  sectionIndex_.swap(parked_.index);
  deleted_.swap(parked_.deleted);
  std::swap(dead_, parked_.dead);
  ++layout_;
  dropParked();
  return true;
}

void IniStore::dropParked() {
  parked_.held = false;
  parked_.sections.clear();
  parked_.index.clear();
  parked_.deleted.clear();
  parked_.dead = 0;
}

bool IniStore::flushName(std::string_view name) {
  bool ok = true;
  if (pending_ && name.starts_with(keptName_)) ok = flushMain();
  if (side_.pending && name.starts_with(side_.name)) ok = flushSide() && ok;
  return ok;
}

bool IniStore::writeOut(const std::string& name, std::string_view content) {
  return CommitStore(dir_, name, content, commitHook_, error_);
}

bool IniStore::close() {
  if (!open_) return flush();
  writeLater();
  flush();  // a failure is logged; this commit writes all it held anyway
  error_.clear();
  settleAll();
  serialise(text_);
  const bool ok = writeOut(name_, text_);
  if (!ok) ReportFailedCommit(name_, error_);
  open_ = false;
  deleted_.clear();
  if (ok && stamp(dir_ / name_, keptStamp_)) {
    kept_ = true;
    keptName_ = name_;
  } else {
    clear();
  }
  return ok;
}

void IniStore::closeDeferred() {
  if (open_) closeForCommit(false);
}

void IniStore::closeDeferredFilled() {
  if (!open_) return fault("filled commit with no store open", "", "");
  closeForCommit(fillJob_ != nullptr);
}

void IniStore::closeForCommit(bool filled) {
  writeLater();
  if (pending_ && keptName_ != name_ && !filled) return closeAside();
  // A commit of this store waiting beside another's, not yet handed over,
  // is superseded too: handed over after this one, it would land after it.
  if (side_.pending && !side_.writing && side_.name == name_) side_.pending = false;
  if (pending_ && !writing_ && keptName_ != name_ && filled &&
      (!side_.pending || (!side_.writing && side_.name == keptName_))) {
    // Another store's commit not yet handed over moves beside, so that the
    // save whose text the writer builds takes its slot without a wait.
    textOut();
    side_.text.assign(text_);
    side_.name = keptName_;
    side_.pending = true;
    side_.writing = false;
    pending_ = false;
  }
  if (pending_ && !writing_ && keptName_ == name_) {
    // The commit not yet handed over is superseded: this one writes all it
    // held. Its fill job's keys go into the copy first.
    textOut();
    pending_ = false;
  }
  flushMain();
  // Settled now, reads of the copy change nothing the text is built from;
  // with a fill job to come, that and the deleted sections' end wait for
  // its keys (buildText()).
  if (!filled) {
    settleAll();
    deleted_.clear();
  }
  filling_ = filled;
  unbuilt_ = true;
  open_ = false;
  pending_ = true;
  kept_ = true;  // the copy (once filled) is what the file will hold
  keptName_ = name_;
}

void IniStore::closeAside() {
  // One such commit at a time: one of this store not yet handed over is
  // superseded by this one, any other is written first.
  if (side_.pending && (side_.writing || side_.name != name_)) flushSide();
  side_.pending = false;
  settleAll();
  serialise(side_.text);
  deleted_.clear();
  side_.name = name_;
  side_.pending = true;
  open_ = false;
}

bool IniStore::flush() {
  const bool main = flushMain();
  return flushSide() && main;
}

bool IniStore::flushMain() {
  if (!pending_) return true;
  if (!writing_) textOut();
  std::string error;
  const bool ok =
      writing_ ? writer_.wait(kMainSlot, error) : CommitStore(dir_, keptName_, text_, commitHook_, error);
  building_ = filling_ = false;
  return finishFlush(ok, std::move(error));
}

bool IniStore::flushSide() {
  if (!side_.pending) return true;
  std::string error;
  const bool ok = side_.writing ? writer_.wait(kSideSlot, error)
                                : CommitStore(dir_, side_.name, side_.text, commitHook_, error);
  side_.pending = side_.writing = false;
  if (!ok) {
    error_ = std::move(error);
    ReportFailedCommit(side_.name, error_);
  }
  return ok;
}

void IniStore::startFlush() {
  if (pending_ && !writing_) {
    writing_ = writer_.start(kMainSlot, dir_, keptName_, text_, commitHook_, unbuilt_ ? &buildText_ : nullptr);
    if (writing_ && unbuilt_) {
      building_ = true;
      unbuilt_ = false;
    }
    if (!writing_) flushMain();  // no writer thread: written at once, as before
  } else if (pending_ && !writer_.busy(kMainSlot)) {
    flushMain();  // written: only its result is collected
  }
  if (side_.pending && !side_.writing) {
    side_.writing = writer_.start(kSideSlot, dir_, side_.name, side_.text, commitHook_);
    if (!side_.writing) flushSide();
  } else if (side_.pending && !writer_.busy(kSideSlot)) {
    flushSide();
  }
}

bool IniStore::finishFlush(bool ok, std::string error) {
  pending_ = false;
  writing_ = false;
  error_ = std::move(error);
  if (!ok) {
    // The copy no longer matches the disk; an open store keeps it to be
    // written by its own commit.
    if (!open_) clear();
    kept_ = false;
    if (parked_.held && parked_.name == keptName_) dropParked();
    ReportFailedCommit(keptName_, error_);
    return false;
  }
  if (kept_ && !stamp(dir_ / keptName_, keptStamp_)) kept_ = false;
  if (parked_.held && parked_.name == keptName_)
    parked_.stamped = stamp(dir_ / keptName_, parked_.stamp);
  return true;
}

void IniStore::setCommitHook(CommitHook hook) {
  flush();  // the writer may be calling the one it has
  commitHook_ = std::move(hook);
}

void IniStore::discard() {
  open_ = false;
  clear();
}

}  // namespace eng
