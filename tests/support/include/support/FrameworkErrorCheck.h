// Checks of the framework's named errors (GenerateCheck): the id a call
// raised and its first argument.
#pragma once

#include "corvel/Exception.h"

#include <string>

namespace Support {

struct RaisedError {
  std::string Id;               // "" when nothing, or something else, was raised
  Corv::CUnicodeString Argument; // the first argument
};

template <class F> RaisedError ErrorOf(F&& call) {
  try {
    call();
  } catch (Corv::CException* e) {
    RaisedError raised;
    if (auto* named = dynamic_cast<Corv::CErrorException*>(e)) {
      raised.Id = named->ErrorId();
      if (!named->Args().empty()) raised.Argument = named->Args()[0];
    }
    e->Delete();
    return raised;
  }
  return {};
}

} // namespace Support
