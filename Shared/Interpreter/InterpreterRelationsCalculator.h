// The relations calculator of the interpreter: it answers the analyzer's
// questions (quality, first and second relations, generator set-up) by
// running one of up to four entries of the element's program. Each query runs
// a fresh program state: the push operations put the variables the program
// expects (variable 0 is the object itself), and the analyzer context's hooks
// run around the evaluation ("after" only when it returned).
//
// Stored form: a version (0), the program, then the four entry offsets (i32):
// generator set-up, quality, first relations, second relations; -1 for an
// absent entry. The program is outside input: an entry other than -1 that
// does not lie inside the program's code is ERR_BAD_ARCHIVE.
#pragma once

#include "Shared/Interpreter/CompiledExpression.h"
#include "Shared/StructAnalyzer/RelationsCalculator.h"

class CAnalyzerContext;
class CElementInstance;
class CVariablesStack;

class CInterpreterRelationsCalculator : public CRelationsCalculator {
public:
  enum Entry { GeneratorSetup = 0, Quality = 1, FirstRelations = 2, SecondRelations = 3, EntryCount = 4 };
  static constexpr Corv::i32 NO_ENTRY = -1;

  CInterpreterRelationsCalculator() = default;
  ~CInterpreterRelationsCalculator() override;
  void Serialize(Corv::CArchive& archive) override;

  // The first relations value times, when it is above WORST_QUALITY, the second.
  CQuality CalculateRelationsQuality(CHypothesis* h) override;
  // BEST_QUALITY without a quality entry or for a null hypothesis.
  CQuality CalculateQuality(CHypothesis* h) override;
  // Runs the set-up entry, when there is one.
  void SetupGenerator(CHypothesisGenerator* generator) override;

  virtual bool IsNullHypothesis(CHypothesis* h);
  // h.
  virtual void PushQualityVariables(CVariablesStack& variables, CHypothesis* h);
  // h, its attributes, the enclosing sequence's attributes, the look-back hypotheses.
  virtual void PushRelationsVariables(CVariablesStack& variables, CHypothesis* h);
  // g, the attributes of its root sequence, then as for relations.
  virtual void PushGeneratorVariables(CVariablesStack& variables, CHypothesisGenerator* generator);
  // h.
  virtual void PushExternalQualityVariables(CVariablesStack& variables, CHypothesis* h);

  // Runs a quality program of someone else's from its start over h, with
  // calculator's variables and the external-quality hooks; BEST_QUALITY for
  // an empty program or a null h.
  static CQuality EvaluateExternalQuality(CInterpreterRelationsCalculator& calculator,
                                          const CCompiledExpression& program, CHypothesis* h);

  CCompiledExpression& GetProgram() { return program_; }
  Corv::i32 GetEntry(Entry entry) const { return entries_[entry]; }
  void SetEntry(Entry entry, Corv::i32 offset) { entries_[entry] = offset; }

protected:
  // The variables a sub-element's programs see of its parent (steps shared by
  // relations and set-up): the enclosing sequence's attributes and the
  // look-back hypotheses.
  void PushParentVariables(CVariablesStack& variables, CElementInstance* instance);

private:
  CQuality RunQuality(Entry entry, CHypothesis* h, void (CAnalyzerContext::*before)(CProgramState&, CHypothesis*),
                      void (CAnalyzerContext::*after)(CHypothesis*));

  CCompiledExpression program_;
  Corv::i32 entries_[EntryCount] = {NO_ENTRY, NO_ENTRY, NO_ENTRY, NO_ENTRY};
};

// Pushes h as a value of its element's hypothesis type (its class must be an
// interpreter element class; internal error of source at line otherwise).
void PushHypothesisValue(CVariablesStack& variables, CHypothesis* h, int line);
