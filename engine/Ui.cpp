#include "engine/Ui.hpp"

namespace engine {

void Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  // A handler may add or clear handlers (or load a scene); run a copy.
  const std::vector<Handler> handlers = _handlers;
  for (const Handler& h : handlers) h();
}

}  // namespace engine
