// The one frame of the built-in operations' handlers. BuiltInHandler<R,
// Flags, Function, U...> is the TInstructionHandler of an operation with
// result type id R, operand type ids U... (receiver first) and descriptor
// flags Flags: it checks the result argument, evaluates the operands from the
// code stream into temporaries in stream order, calls Function in source
// order and writes what it returns into the result.
//
// Type ids are explicit because several types share one C++ type (TDistance,
// TCoordX and TAngle are all 32-bit integers).
//
// Function is a plain function (or a captureless lambda). A parameter that
// takes an object by reference where its operand is an object pointer makes
// that operand the receiver of a method: a null receiver is refused with
// ERR_INTERPRETER_NULL_OBJECT; pointer parameters pass null on. A first
// parameter CImageTools& receives the program's image tools, found after the
// operands are evaluated.
#pragma once

#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/PredefinedFunctions.h"
#include "Shared/RecTools/Calligraph/LanguageCompilation.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace BuiltIns {

// The internal errors of the frame: source and one line per check.
inline constexpr char SOURCE[] = "Shared\\RecTools\\Calligraph\\LanguageCompilation";
inline constexpr int LINE_MISSING_RESULT = 101;
inline constexpr int LINE_RESULT_OF_VOID = 102;

// "Обращение к невыделенному элементу" (Windows-1251).
inline constexpr char UNSELECTED_ELEMENT_TEXT[] =
    "\xCE\xE1\xF0\xE0\xF9\xE5\xED\xE8\xE5 \xEA \xED\xE5\xE2\xFB\xE4\xE5\xEB\xE5\xED\xED\xEE\xEC\xF3 "
    "\xFD\xEB\xE5\xEC\xE5\xED\xF2\xF3";

// A value operation needs a result; a Void operation must not get one. Both
// are checked before any operand is read.
template <int Result> void CheckResult(const CTypifiedObjectBase* result) {
  if constexpr (Result == PTD_Void) {
    if (result) CORV_INTERNAL_ERROR(SOURCE, LINE_RESULT_OF_VOID);
  } else {
    if (!result) CORV_INTERNAL_ERROR(SOURCE, LINE_MISSING_RESULT);
  }
}

// A length-prefixed (lazy) operand of type N: evaluating it steps over the
// length word first; skipping it steps over the word and the length rounded
// up to whole words, refused as invalid byte code past the end of the code.
template <int N> TPredefinedValue<N> EvaluateLazyOperand(CProgramState& state) {
  state.ReadWord();
  return CTypeInterpreter<N>::EvaluateValue(state);
}
inline void SkipLazyOperand(CProgramState& state) { SkipLengthPrefixedOperand(state); }

// The program's image tools: the value of its one @ImageTools variable.
// None, or one without a value, raises the text of
// ERR_INTERPRETER_VARIABLE_HASNT_BEEN_INITIALIZED.
inline CImageTools& FindImageTools(CProgramState& state) {
  int k = state.Variables.FindImageToolsVariable();
  auto* slot = k < 0 ? nullptr : AsTypified<PTD_P_CImageTools>(state.Variables.GetSlot(k));
  P_CImageTools tools = slot ? slot->Value : nullptr;
  if (!tools) ThrowInterpreterError(ERR_INTERPRETER_VARIABLE_HASNT_BEEN_INITIALIZED);
  return *tools;
}

// The rectangle of an image object read inline: an empty one (left > right
// or top > bottom) raises "Обращение к невыделенному элементу".
inline const CImageRect& SelectedRect(const CImageRect& rect) {
  CheckInterpreterCondition(!rect.IsEmpty(), UNSELECTED_ELEMENT_TEXT);
  return rect;
}

// The value of the hidden default providers (every one is a TDistance "0").
constexpr TDistance DefaultDistance() { return 0; }

namespace Detail {

template <class F> struct CFunctionTraits;
template <class R, class... P> struct CFunctionTraits<R (*)(P...)> {
  using Parameters = std::tuple<P...>;
  static constexpr std::size_t Count = sizeof...(P);
};

template <class Parameters> constexpr bool TakesImageTools() {
  if constexpr (std::tuple_size_v<Parameters> == 0) return false;
  else return std::is_same_v<std::tuple_element_t<0, Parameters>, CImageTools&>;
}

// The operand as the parameter takes it: a receiver (an object pointer given
// to a reference parameter) dereferenced after the null check, any other
// operand as it is.
template <class Parameter, class Value> decltype(auto) Pass(Value& value) {
  if constexpr (std::is_pointer_v<Value> && std::is_reference_v<Parameter> &&
                !std::is_pointer_v<std::remove_cvref_t<Parameter>>) {
    if (!value) ThrowInterpreterError(ERR_INTERPRETER_NULL_OBJECT);
    return (*value);
  } else {
    return (value);
  }
}

template <int... Ids> struct CIds {
  static constexpr int Values[sizeof...(Ids) + 1] = {Ids..., 0};
};

// Evaluates operand I (by source position) into its temporary.
template <std::size_t I, class Ids, class Values> void EvaluateAt(CProgramState& state, Values& values) {
  std::get<I>(values) = CTypeInterpreter<Ids::Values[I]>::EvaluateValue(state);
}

template <bool SourceOrder, class Ids, class Values, std::size_t... I>
void EvaluateOperands(CProgramState& state, Values& values, std::index_sequence<I...>) {
  constexpr std::size_t n = sizeof...(I);
  if constexpr (SourceOrder) (EvaluateAt<I, Ids>(state, values), ...);
  else (EvaluateAt<n - 1 - I, Ids>(state, values), ...);
}

} // namespace Detail

// The handler of one built-in operation (see the file's opening).
template <int Result, Corv::u16 Flags, auto Function, int... Operands>
void BuiltInHandler(CProgramState& state, CTypifiedObjectBase* result) {
  constexpr auto function = +Function;
  using Traits = Detail::CFunctionTraits<std::remove_const_t<decltype(function)>>;
  using Parameters = typename Traits::Parameters;
  constexpr bool takesTools = Detail::TakesImageTools<Parameters>();
  constexpr std::size_t offset = takesTools ? 1 : 0;
  static_assert(Traits::Count == sizeof...(Operands) + offset, "one parameter per operand");

  CheckResult<Result>(result);
  std::tuple<TPredefinedValue<Operands>...> values;
  Detail::EvaluateOperands<(Flags & FUNCTION_FLAG_SOURCE_ORDER) != 0, Detail::CIds<Operands...>>(
      state, values, std::make_index_sequence<sizeof...(Operands)>{});
  auto call = [&]<std::size_t... I>(std::index_sequence<I...>) -> decltype(auto) {
    if constexpr (takesTools)
      return function(FindImageTools(state),
                      Detail::Pass<std::tuple_element_t<I + 1, Parameters>>(std::get<I>(values))...);
    else
      return function(Detail::Pass<std::tuple_element_t<I, Parameters>>(std::get<I>(values))...);
  };
  if constexpr (Result == PTD_Void)
    call(std::make_index_sequence<sizeof...(Operands)>{});
  else
    static_cast<CTypifiedObject<Result>*>(result)->Value = call(std::make_index_sequence<sizeof...(Operands)>{});
}

// The handler of the hidden default providers: writes the distance 0.
inline constexpr TInstructionHandler DefaultDistanceProvider =
    &BuiltInHandler<PTD_TDistance, FUNCTION_FLAG_SOURCE_ORDER, &DefaultDistance>;

} // namespace BuiltIns
