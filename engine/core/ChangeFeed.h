#pragma once
// The world's journal of what changed in its scene, for the modules that keep copies of
// it (physics, navigation): each reads it in its own phase and redoes only what it lists.
//
// What is listed: a transform watched by some module (Transform::AddWatch), or with a
// watch below it, whose placement changed (its own values, or its parent), that was given
// another parent, whose object's layer or active flag changed, or one of whose object's
// components had a setting written. A change of a transform moves everything below it:
// a reader finds its own objects below a listed transform (watch counts let it skip the
// branches with none). Each entry says what kinds of change it holds and who wrote them
// (the game, physics' write-back, navigation's crowd), so a module can tell its own
// writes, and those of others, from the game's.
//
// Each reader has a cursor. A transform is listed once for as long as no reader has read
// its entry; a change after some reader read it lists it again, so a reader may meet one
// transform twice in a read. Entries of destroyed transforms read as null and are skipped.
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

namespace change {
enum Kind : std::uint8_t {
  kMoved = 1,        // its placement or scale, or that of a parent
  kReparented = 2,   // another parent
  kLayer = 4,        // its object's layer
  kActivation = 8,   // its object's active flag
  kSettings = 16,    // a setting of one of its object's components
};
enum Writer : std::uint8_t {
  kByGame = 1,
  kByPhysics = 2,
  kByNavigation = 4,
};
}  // namespace change

class ChangeFeed {
 public:
  struct Entry {
    Transform* transform;  // null once destroyed
    std::uint32_t previous;  // 1 + index of this transform's entry before, 0: none
    std::uint8_t kinds;
    std::uint8_t writers;
  };
  using Reader = std::uint32_t;

  ChangeFeed() = default;
  ChangeFeed(const ChangeFeed&) = delete;
  ChangeFeed& operator=(const ChangeFeed&) = delete;

  // A reader sees what changed from now on.
  Reader AddReader();
  void RemoveReader(Reader reader);
  bool hasReaders() const { return readers_ != 0; }

  // Calls visit(const Entry&) for each live entry since the reader's last read.
  template <class F>
  void Read(Reader reader, F&& visit) {
    const std::size_t end = entries_.size();
    readFrom_ = cursors_[reader];
    for (std::size_t i = readFrom_; i < end; ++i)
      if (entries_[i].transform) visit(entries_[i]);
    Advance(reader, end);
  }
  // Calls look() once, during which WritersOnOrAbove answers for the entries since the
  // reader's last read; then the reader has read them. For a reader that asks about a few
  // transforms of its own instead of looking at every entry.
  template <class F>
  void ReadAbout(Reader reader, F&& look) {
    readFrom_ = cursors_[reader];
    look();
    Advance(reader, entries_.size());
  }
  // During a read: whether some transform above `t` is listed in it too, so that a reader
  // that looks at everything below a listed transform has nothing left to do for `t`.
  bool AncestorListedInRead(const Transform& t) const;
  // During a read: whether what it lists of `t` itself is nothing but moves written by
  // `writer` (or nothing at all).
  bool OnlyMovedBy(const Transform& t, change::Writer writer) const;
  // During a read: who wrote the changes of `kinds` listed in it for `t` or above it.
  std::uint8_t WritersOnOrAbove(const Transform& t, std::uint8_t kinds) const;

  void Note(Transform& t, std::uint8_t kind);
  void Forget(Transform& t);  // destroyed: its entries read as null
  // Every entry goes, and listed transforms no longer point into the feed.
  void Clear();

  // Writes made while it lives are attributed to `writer` (physics' write-back, say).
  class WriterScope {
   public:
    WriterScope(ChangeFeed& feed, change::Writer writer) : feed_(feed), previous_(feed.writer_) { feed.writer_ = writer; }
    ~WriterScope() { feed_.writer_ = previous_; }
    WriterScope(const WriterScope&) = delete;
    WriterScope& operator=(const WriterScope&) = delete;

   private:
    ChangeFeed& feed_;
    std::uint8_t previous_;
  };

  std::size_t size() const { return entries_.size(); }

 private:
  static constexpr std::uint32_t kFree = 0xffffffffu;
  void Advance(Reader reader, std::size_t end);
  // Drops the entries every reader has read.
  void Compact(std::size_t readByAll);

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> cursors_;  // by reader; kFree for a slot not in use
  int readers_ = 0;
  // Entries from here on no reader has read yet: a change joins its transform's entry there.
  std::size_t unread_ = 0;
  std::size_t readFrom_ = 0;  // the first entry of the read under way
  std::uint8_t writer_ = change::kByGame;
};

}  // namespace engine
