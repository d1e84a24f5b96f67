#pragma once

// The components of one kind (those a type asked for by World::ForEachActive is, or those with
// one of the frame hooks) in the order of their objects' creation and then of their place on the
// object, kept up to date as components come and go: new ones are taken in when the listing is
// next used, gone ones leave a hole that is closed later, and a component may step out and back
// in (a hook it does not need for a while). No frame thus pays for the size of the level, only
// for what changed and for what is listed.

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentListing final {
 public:
  /// The component as the listing's kind, or nullptr when it is not of that kind.
  using Cast = void* (*)(Component&);
  /// Where a component stands: its object's serial, then its own (a component added to an
  /// object later still comes with its object's others).
  struct Key {
    std::uint64_t object;
    std::uint64_t serial;
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  struct Entry {
    Key key;
    Component* component;  // null: a hole
    void* asType;
    std::uint64_t takenIn;  // the listing's round that took it in
  };
  /// A component made, in the order of their serials.
  struct Made {
    Key key;
    Component* component;  // null: gone before every listing took it in
  };

  explicit ComponentListing(Cast cast) : _cast(cast) {}
  ComponentListing(const ComponentListing&) = delete;
  ComponentListing& operator=(const ComponentListing&) = delete;

  /// Takes in those of `made` (ascending serials) that came after what it has seen, and closes
  /// its holes when they have become many and nobody walks it.
  void CatchUp(const std::vector<Made>& made);
  /// The highest serial it has seen of those made.
  std::uint64_t Seen() const { return _seen; }

  /// The gone components leave holes. `gone` holds their keys in ascending order; `isGone` tells
  /// a gone component, for a sweep when they are many.
  template <class IsGone>
  void Forget(const std::vector<Key>& gone, IsGone isGone);

  /// Steps a listed component out (a hole stays) or back in, at its place in creation order. One
  /// that steps back in during a walk is met by it if it comes after the walk's place.
  void StepOut(const Component& component, Key key);
  void StepIn(Component& component, Key key);

  /// Calls fn(entry) for every component listed when the walk begins, in creation order, and for
  /// those that step back in after its place; walks may nest.
  template <class Fn>
  void ForEach(Fn&& fn);

 private:
  struct Walk {
    std::size_t at = 0;
    std::size_t end = 0;
    std::uint64_t round = 0;  // entries taken in after it began are not met
  };
  std::size_t Find(Key key) const;
  void Insert(Entry entry);
  void CloseHoles();

  Cast _cast;
  std::vector<Entry> _entries;  // ascending keys
  std::size_t _holes = 0;
  std::uint64_t _seen = 0;   // the highest component serial looked at
  std::uint64_t _round = 0;  // of taking in
  std::vector<Walk*> _walks;  // those under way
};

template <class IsGone>
void ComponentListing::Forget(const std::vector<Key>& gone, IsGone isGone) {
  if (gone.empty() || _entries.empty()) return;
  if (gone.size() * 8 > _entries.size()) {
    for (Entry& e : _entries) {
      if (e.component && isGone(*e.component)) {
        e.component = nullptr;
        ++_holes;
      }
    }
    return;
  }
  for (const Key& key : gone) {
    const std::size_t at = Find(key);
    if (at < _entries.size() && _entries[at].key == key && _entries[at].component) {
      _entries[at].component = nullptr;
      ++_holes;
    }
  }
}

template <class Fn>
void ComponentListing::ForEach(Fn&& fn) {
  Walk walk{0, _entries.size(), _round};
  _walks.push_back(&walk);
  struct Done {
    std::vector<Walk*>& walks;
    ~Done() { walks.pop_back(); }
  } done{_walks};
  for (; walk.at < walk.end; ++walk.at) {
    const Entry e = _entries[walk.at];  // a copy: the calls may add to the listing
    if (e.component && e.takenIn <= walk.round) fn(e);
  }
}

}  // namespace engine
