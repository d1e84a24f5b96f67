#include "engine/ComponentListing.hpp"

#include <algorithm>

#include "engine/Component.hpp"

namespace engine {

std::size_t ComponentListing::Find(Key key) const {
  return static_cast<std::size_t>(
      std::lower_bound(_entries.begin(), _entries.end(), key, [](const Entry& e, const Key& k) { return e.key < k; }) -
      _entries.begin());
}

// In its place; walks under way keep theirs and still reach every entry they began with.
void ComponentListing::Insert(Entry entry) {
  if (_entries.empty() || _entries.back().key < entry.key) {
    _entries.push_back(entry);
    return;
  }
  const std::size_t at = Find(entry.key);
  _entries.insert(_entries.begin() + static_cast<std::ptrdiff_t>(at), entry);
  for (Walk* walk : _walks) {
    if (at <= walk->at) ++walk->at;
    ++walk->end;
  }
}

void ComponentListing::CatchUp(const std::vector<Made>& made) {
  // Made ones come in ascending serials.
  auto from = std::upper_bound(made.begin(), made.end(), _seen,
                               [](std::uint64_t s, const Made& m) { return s < m.key.serial; });
  if (from == made.end()) return;
  ++_round;
  for (; from != made.end(); ++from) {
    if (!from->component) continue;
    if (void* asType = _cast(*from->component)) Insert({from->key, from->component, asType, _round});
  }
  _seen = made.back().key.serial;
  if (_walks.empty() && _holes > 64 && _holes * 2 > _entries.size()) CloseHoles();
}

void ComponentListing::CloseHoles() {
  std::erase_if(_entries, [](const Entry& e) { return e.component == nullptr; });
  _holes = 0;
}

void ComponentListing::StepOut(const Component& component, Key key) {
  const std::size_t at = Find(key);
  if (at == _entries.size() || _entries[at].component != &component) return;
  _entries[at].component = nullptr;
  ++_holes;
}

void ComponentListing::StepIn(Component& component, Key key) {
  if (key.serial > _seen) return;  // not taken in yet: it will be, in its place
  void* asType = _cast(component);
  if (!asType) return;
  const std::size_t at = Find(key);
  if (at < _entries.size() && _entries[at].key == key) {
    if (_entries[at].component) return;
    _entries[at].component = &component;
    _entries[at].asType = asType;
    --_holes;
    return;
  }
  Insert({key, &component, asType, 0});  // a walk under way meets it when its place comes
}

}  // namespace engine
