/*
 * Keeps a list of changed transforms that several readers go through at their own pace. Note adds
 * to it, a cursor per reader marks how far each has read, and Advance drops the front once the
 * readers are past it. A transform's feedAt_ is the index plus one of its newest entry (0 for
 * none), and previous links an entry to the same transform's older one, so code that moves entries
 * must renumber both.
 */
#include "engine/core/ChangeFeed.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

ChangeFeed::Reader ChangeFeed::AddReader() {
  ++readers_;
  // A new reader starts at the end and so sees only later changes; a freed slot is used again
  // under the same number.
  const auto end = static_cast<std::uint32_t>(entries_.size());
  for (Reader r = 0; r < cursors_.size(); ++r)
    if (cursors_[r] == kFree) {
      cursors_[r] = end;
      return r;
    }
  cursors_.push_back(end);
  return static_cast<Reader>(cursors_.size() - 1);
}

void ChangeFeed::RemoveReader(Reader reader) {
  if (reader >= cursors_.size() || cursors_[reader] == kFree) return;
  cursors_[reader] = kFree;
  --readers_;
  Advance(reader, entries_.size());
}

void ChangeFeed::Note(Transform& t, std::uint8_t kind) {
  if (readers_ == 0) return;
  // An entry some reader has passed cannot take more kinds, as that reader would miss them. With
  // feedAt_ 3, an unread_ of 2 merges and one of 3 appends.
  if (t.feedAt_ != 0 && t.feedAt_ - 1 >= unread_) {
    Entry& e = entries_[t.feedAt_ - 1];
    e.kinds |= kind;
    e.writers |= writer_;
    return;
  }
  entries_.push_back(Entry{&t, t.feedAt_, kind, writer_});
  t.feedAt_ = static_cast<std::uint32_t>(entries_.size());
}

bool ChangeFeed::AncestorListedInRead(const Transform& t) const {
  for (const Transform* p = t.parent(); p; p = p->parent())
    if (p->feedAt_ > readFrom_) return true;
  return false;
}

std::uint8_t ChangeFeed::WritersOnOrAbove(const Transform& t, std::uint8_t kinds) const {
  std::uint8_t writers = 0;
  for (const Transform* p = &t; p; p = p->parent())
    for (std::uint32_t at = p->feedAt_; at > readFrom_; at = entries_[at - 1].previous)
      if (entries_[at - 1].kinds & kinds) writers |= entries_[at - 1].writers;
  return writers;
}

void ChangeFeed::Forget(Transform& t) {
  for (std::uint32_t at = t.feedAt_; at != 0;) {
    Entry& e = entries_[at - 1];
    // Blanked entries stay in place, so cursors and links keep their positions.
    e.transform = nullptr;
    at = e.previous;
  }
  t.feedAt_ = 0;
}

void ChangeFeed::Clear() {
  for (const Entry& e : entries_)
    if (e.transform) e.transform->feedAt_ = 0;
  entries_.clear();
  for (std::uint32_t& c : cursors_)
    if (c != kFree) c = 0;
  unread_ = 0;
}

void ChangeFeed::Advance(Reader reader, std::size_t end) {
  if (cursors_[reader] != kFree) cursors_[reader] = static_cast<std::uint32_t>(end);
  unread_ = std::max(unread_, end);
  std::size_t readByAll = end;
  for (const std::uint32_t c : cursors_)
    if (c != kFree) readByAll = std::min<std::size_t>(readByAll, c);
  // Most reads leave nothing unread by the others; the rest wait for a large prefix.
  if (readByAll == entries_.size() || readByAll >= 4096) Compact(readByAll);
}

void ChangeFeed::Compact(std::size_t readByAll) {
  for (std::size_t i = 0; i < readByAll; ++i)
    if (Transform* t = entries_[i].transform; t && t->feedAt_ == i + 1) t->feedAt_ = 0;
  const auto shift = static_cast<std::uint32_t>(readByAll);
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(readByAll));
  for (std::size_t j = 0; j < entries_.size(); ++j) {
    Entry& e = entries_[j];
    // Dropping 3 entries turns a link to 4 into 1, and a link to 3 or less into 0, as its entry is
    // gone.
    e.previous = e.previous > shift ? e.previous - shift : 0;
    if (e.transform && e.transform->feedAt_ == j + shift + 1) e.transform->feedAt_ = static_cast<std::uint32_t>(j + 1);
  }
  // No cursor drops below 0, since Advance passes a readByAll no larger than the smallest of them.
  for (std::uint32_t& c : cursors_)
    if (c != kFree) c -= shift;
  unread_ -= std::min<std::size_t>(unread_, readByAll);
}

}  // namespace engine
