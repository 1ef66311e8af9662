// The frames of the conversions that no plain function states: the fold step
// "@adapter", which writes its fold variable, the up-cast of an object
// pointer and the accessor of an object's part.
#pragma once

#include "Shared/RecTools/Calligraph/BuiltInHandler.h"

namespace BuiltIns {

// "@adapter" of type N: reads the second argument, then the first, folds
// them by Fold, reads the index k of the fold variable, stores the fold in
// slot k (assigned when the slot holds a value, a copy otherwise; a k outside
// the variables is invalid byte code) and yields whether the fold reached its
// absorbing value. Nothing is written when an operand or k fails.
template <int N, auto Fold, auto Absorbed>
void AdapterHandler(CProgramState& state, CTypifiedObjectBase* result) {
  CheckResult<PTD_Logic>(result);
  const TPredefinedValue<N> second = CTypeInterpreter<N>::EvaluateValue(state);
  const TPredefinedValue<N> first = CTypeInterpreter<N>::EvaluateValue(state);
  const CTypifiedObject<N> fold(Fold(first, second));
  const Corv::i32 k = state.ReadInt();
  state.Variables.SetField(k, fold);
  static_cast<CTypifiedObject<PTD_Logic>*>(result)->Value = Absorbed(fold.Value);
}

// The object seen as the last class of the chain, one static_cast per step
// (a class may reach a base through a second base); null gives null.
template <class From, class... Chain> struct CUpcast;
template <class From> struct CUpcast<From> {
  static From* Apply(From* p) { return p; }
};
template <class From, class Next, class... Rest> struct CUpcast<From, Next, Rest...> {
  static auto* Apply(From* p) { return CUpcast<Next, Rest...>::Apply(static_cast<Next*>(p)); }
};
template <class From, class... Chain> auto* Upcast(From* p) { return CUpcast<From, Chain...>::Apply(p); }

// The part of an object that Member gives; the object is the operation's
// receiver, so a null object raises ERR_INTERPRETER_NULL_OBJECT.
template <class Object, auto Member> decltype(auto) Access(Object& object) { return (object.*Member)(); }

} // namespace BuiltIns
