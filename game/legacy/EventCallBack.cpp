/*
 * Builds the record's text, such as "TOUCH_DOWN [ null ] " without a sender.
 */
#include "game/legacy/EventCallBack.h"

std::string EventCallBack::ToString() const {
  // The leading :: is needed, since the member ToString hides the free function.
  return std::string(::ToString(type)) + " [ " + sender.ToString() + " ] ";
}
