#pragma once

/// What makes an enemy stompable: the kinds a player lands on to hurt them (those with a Beetle,
/// the stomp detector) and the shells (Snail). An enemy's touch (GiveDamageToPlayer) looks for it
/// on its own object to tell whether a player falling onto it hurts it.
class Stompable {
 public:
  virtual ~Stompable() = default;
};
