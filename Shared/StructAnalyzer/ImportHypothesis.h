// A hypothesis of an import element: it refers to the hypothesis another
// element exported (not owned). Description programs read it as an object
// with one read-only field, 0, the imported hypothesis as a value of its own
// element's hypothesis type. A null import hypothesis carries an extension of
// the analysis so that it compares like other hypotheses.
//
// Indices come from byte code: a field other than 0, dynamic fields and
// methods are invalid byte code; assigning field 0 raises
// ERR_INTERPRETER_SETTING_STRUCT_ELEMENT.
#pragma once

#include "Shared/Interpreter/ExtendableBase.h"
#include "Shared/StructAnalyzer/Hypothesis.h"

#include <memory>

class CImportHypothesis : public CHypothesis, public CExtendableBase {
public:
  // A defined hypothesis at the imported hypothesis' quality.
  CImportHypothesis(CElementInstance* instance, CHypothesis* imported);
  // The null import hypothesis, with an extension made by the instance's context.
  explicit CImportHypothesis(CElementInstance* instance);
  ~CImportHypothesis() override;

  // The imported hypothesis' extension, or a null hypothesis' own.
  CHypothesisExtension* GetExtension() const override;
  bool IsTerminal() const override { return true; }
  // Both refer to the same imported hypothesis.
  bool IsEqual(const CHypothesis& other) const override;
  Corv::u32 GetHashKey() const override { return 0; }

  void GetField(int k, CTypifiedObjectBase* result) override;
  void AddField(const CTypeDescription* type) override;
  void SetField(int k, const CTypifiedObjectBase& value) override;
  void GetMethodParameters(int k, Corv::CArray<int>& typeIds) override;
  void CallMethod(int k, const Corv::CArray<CTypifiedObjectBase*>& arguments,
                  CTypifiedObjectBase* result) override;

  CHypothesis* GetImported() const { return imported_; }

private:
  CHypothesis* imported_ = nullptr;
  std::unique_ptr<CHypothesisExtension> extension_;
};
