// Runs a call that must raise the framework's internal error and reports the
// source and line it named ("" and 0 when nothing, or something else, was raised).
#pragma once

#include "corvel/Exception.h"

#include <string>
#include <utility>

namespace Support {

template <class F> std::pair<std::string, int> InternalErrorOf(F&& call) {
  try {
    call();
  } catch (Corv::CException* e) {
    auto* internal = dynamic_cast<Corv::CInternalError*>(e);
    std::pair<std::string, int> result =
        internal ? std::make_pair(std::string(internal->Source()), internal->Line())
                 : std::make_pair(std::string(), 0);
    e->Delete();
    return result;
  }
  return {std::string(), 0};
}

} // namespace Support
