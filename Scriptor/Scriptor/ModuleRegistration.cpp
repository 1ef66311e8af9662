/*
 * Runs a fixed table of construct and destruct functions for the module's registries. Attach calls
 * ConstructModuleStatics and keeps the count it returns; detach hands that count to
 * DestructModuleStatics, which walks the same table backwards. Both go through RunRecorded, which
 * turns exceptions into errors recorded in the framework's static part, so both must run while
 * that part is open. The table's order is the dependency order in both directions.
 */
#include "Scriptor/Scriptor/ModuleRegistration.h"

#include "Scriptor/Scriptor/LineComponents.h"
#include "Scriptor/Scriptor/ModuleStatic.h"
#include "Scriptor/Scriptor/PageRecognizer.h"
#include "Scriptor/Scriptor/RecognizerInfoImpl.h"
#include "Scriptor/Scriptor/RecognizerSession.h"

#include "Scriptor/Context/LanguageScripts.h"
#include "Scriptor/Context/Models/Model.h"
#include "Scriptor/Context/NondeterministicMachineState.h"
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/InterpreterError.h"
#include "Shared/Interpreter/PredefinedFunctions.h"
#include "Shared/RecTools/Calligraph/GlobalOperationTable.h"
#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/ContourPatterns.h"
#include "Shared/RecTools/ErrorPatterns.h"
#include "Shared/RecTools/GraphemeGapAllowanceTable.h"
#include "Shared/RecTools/GridAccentTable.h"
#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/HandprintedGeometryInfo.h"
#include "Shared/RecTools/JitCodeMemoryManager.h"
#include "Shared/RecTools/RasterPatterns.h"
#include "Shared/RecTools/SegmentedRoughPatterns.h"
#include "Shared/RecTools/StructFirstLevelResult.h"
#include "Shared/RecTools/StructPatternsSelection.h"
#include "Shared/RecTools/SUBSTIT.h"
#include "Shared/RecTools/TranslationTables.h"
#include "Shared/RecTools/VectorPatterns.h"
#include "Shared/RecTools/WordaneMorphologyHolder.h"
#include "Shared/StructAnalyzer/StructAnalyzerRegistration.h"
#include "Toolvane/SehException.h"
#include "corvel/Module.h"

namespace {

// Construction order. New units add their Register and Unregister functions
// here, after the units they rely on.
constexpr CModuleStaticStep kSteps[] = {
    {"CorvelKitVersion", CheckCorvelKitVersion, nullptr},
    {"TarnRevision", CheckTarnRevision, nullptr},
    {"ResourceModule", RegisterModuleResources, UnregisterModuleResources},
    {"SharedFilesFolder", nullptr, ReleaseModuleSharedFilesFolder},
    {"SehException", Toolvane::RegisterSehException, Toolvane::UnregisterSehException},
    {"Graphemes", RegisterGraphemes, nullptr},
    {"AccentTables", RegisterAccentTables, UnregisterAccentTables},
    {"SubstitutionTables", RegisterSubstitutionTables, UnregisterSubstitutionTables},
    {"TranslationLanguageSets", RegisterTranslationLanguageSets, UnregisterTranslationLanguageSets},
    {"TranslationTables", RegisterTranslationTables, UnregisterTranslationTables},
    {"AccentedGraphemeSets", ExtendSharedGraphemeSetsByGridAccents, nullptr},
    {"GraphemeGapAllowanceTable", BuildGraphemeGapAllowanceTable, FreeGraphemeGapAllowanceTable},
    {"HandprintedGeometryMap", BuildHandprintedGeometryMap, FreeHandprintedGeometryMap},
    {"LanguageScripts", RegisterLanguageScripts, UnregisterLanguageScripts},
    {"MachineStateAllocator", RegisterMachineStateAllocator, UnregisterMachineStateAllocator},
    {"ModelSerials", RegisterModelSerials, UnregisterModelSerials},
    {"MorphologyHolder", RegisterMorphologyHolderSessionEntry, UnregisterMorphologyHolderSessionEntry},
    {"ConfidenceTables", RegisterConfidenceTables, UnregisterConfidenceTables},
    {"JitCodeMemory", RegisterJitCodeMemory, FreeAllJitCodeMemory},
    {"RasterPatterns", CRasterPatterns::Register, CRasterPatterns::Unregister},
    {"ContourPatterns", CContourPatterns::Register, CContourPatterns::Unregister},
    {"SegmentedRoughPatterns", CSegmentedRoughPatterns::Register, CSegmentedRoughPatterns::Unregister},
    {"VectorPatterns", CVectorPatterns::Register, CVectorPatterns::Unregister},
    {"CombinePatterns", CCombinePatterns::Register, CCombinePatterns::Unregister},
    {"StructCodePatterns", CStructCode::Register, CStructCode::Unregister},
    {"StructuralPatterns", CStructPatternsSelection::Register, CStructPatternsSelection::Unregister},
    {"ErrorPatterns", CErrorPatterns::Register, CErrorPatterns::Unregister},
    {"StructuralResults", InstallFirstLevelResultAccessor, UninstallFirstLevelResultAccessor},
    {"InterpreterMessages", RegisterInterpreterMessages, UnregisterInterpreterMessages},
    {"TypeInterpreters", RegisterTypeInterpreters, UnregisterTypeInterpreters},
    {"GenericOperations", RegisterGenericOperations, ReleasePredefinedFunctionRegistries},
    {"GlobalOperations", RegisterGlobalOperations, nullptr},
    {"StructAnalyzer", RegisterStructAnalyzer, UnregisterStructAnalyzer},
    {"RecognizerSession", RegisterRecognizerSession, UnregisterRecognizerSession},
    {"PageRecognizer", RegisterPageRecognizer, UnregisterPageRecognizer},
    {"LineComponents", RegisterLineComponents, UnregisterLineComponents},
    {"RecognizerInfo", RegisterRecognizerInfo, UnregisterRecognizerInfo},
};
// Derived from the table, so a new row takes part in both walks without another edit.
constexpr int kStepCount = sizeof(kSteps) / sizeof(kSteps[0]);

// Runs one function; a failure goes to the static part. False on failure.
bool RunRecorded(void (*function)()) {
  // A null function counts as success. A row with only a Destruct, such as SharedFilesFolder, is
  // therefore counted as constructed and still gets its release at unload.
  if (function == nullptr) return true;
  // Nothing may escape from here: the callers run inside the load and unload hooks of the process,
  // where no handler of the module stands above them.
  try {
    function();
    return true;
  } catch (Corv::CException* e) {
    // The exception arrives as a pointer and is passed on to the static part, so it is not deleted
    // here.
    Corv::RecordStaticPartError(e);
  } catch (...) {
    // An exception of a foreign type can't be recorded as it is. The macro throws a framework
    // exception in its place, and the inner catch records that one; the original's type and text
    // are not carried over.
    try {
      CORV_INTERNAL_ERROR("Scriptor/Scriptor/ModuleRegistration", __LINE__);
    } catch (Corv::CException* e) {
      Corv::RecordStaticPartError(e);
    }
  }
  // Reached from both catch branches, after the error has been recorded.
  return false;
}

} // namespace

// The count comes back through the pointer, which is written without a check and so must not be
// null.
const CModuleStaticStep* ModuleStaticSteps(int* count) {
  *count = kStepCount;
  return kSteps;
}

// Stops at the first failure, since later rows may rely on the one that failed.
int ConstructModuleStatics() {
  int constructed = 0;
  while (constructed < kStepCount) {
    // The failing row is not counted, so its Destruct will not run: a Construct that can fail
    // midway has to undo its own part. If the row at index 5 fails, 5 is returned and rows 4 to 0
    // are undone later.
    if (!RunRecorded(kSteps[constructed].Construct)) break;
    ++constructed;
  }
  // Equals kStepCount only when every row succeeded; the failure itself is found in the static
  // part, not in this number.
  return constructed;
}

// The count must be the one ConstructModuleStatics returned. Zero does nothing, and a larger
// number than the table has would read past its end.
void DestructModuleStatics(int count) {
  // The result of RunRecorded is ignored on purpose of the walk: one failed Destruct is recorded
  // and the rows before it are still undone.
  for (int i = count - 1; i >= 0; --i) RunRecorded(kSteps[i].Destruct);
}
