// The structural code pattern set.
//
//   construction  Create, the base set of "Erasure"
//   reading       header, styles, struct patterns, diff codes, modules, key;
//                 programs with user functions; the grapheme index
//   binding       BindCompiledCode
//   lookups       GetPatternRange, FindDiffPatternCode, GetBaseStructCode
#include "Shared/RecTools/StructCode.h"

#include "Shared/Interpreter/PredefinedFunctions.h"
#include "Shared/UnSup/PolymorphicSerializableObject.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <tuple>

using Corv::i32;
using Corv::u16;
using Corv::u32;

namespace {

constexpr const char* kSource = "RecTools\\StructCode";

// Patterns and diff codes are searched by (code, variant) compared as signed
// 16-bit values.
auto IdKey(const CPatternId& id) {
  // The 0xFFFF variant becomes -1 here, so an entry for a whole grapheme sorts ahead of its real
  // variants: (5, 0xFFFF) < (5, 0) < (5, 1). Loading checks and searches must share this order.
  return std::make_tuple(id.Code, static_cast<Corv::i16>(id.Variant));
}
auto PairKey(const CPatternId& a, const CPatternId& b) { return std::tuple_cat(IdKey(a), IdKey(b)); }

bool ReadFlag(Corv::CArchive& archive) { return archive.ReadValue<u32>() != 0; }

// Being constinit, the record is complete before any dynamic initialiser runs, so Register does
// not depend on static initialisation order.
constinit CPatternsKindInfo structCodeKind(PATTERNS_KIND_STRUCT_CODE, u"spt", CStructCode::Create);

} // namespace

CPatternId ReadStructPatternId(Corv::CArchive& archive) {
  CPatternId id;
  id.Code = static_cast<TGraphemeCode>(archive.ReadValue<u16>());
  id.Variant = archive.ReadValue<u16>();
  if (!id.IsValid()) RaisePatternsBadArchive(archive);
  return id;
}

// The caller sets program.ModuleName beforehand, because each function description is constructed
// with it. Functions the program already holds are dropped before the new ones are added.
void ReadStructProgram(Corv::CArchive& archive, CCompiledProgram& program) {
  program.Program.Serialize(archive);
  program.DeleteFunctions();
  const i32 count = archive.ReadValue<i32>();
  if (count < 0) RaisePatternsBadArchive(archive);
  for (i32 k = 0; k < count; ++k) {
    auto function = std::make_unique<CUserFunctionDescription>(program.ModuleName);
    function->ReadRecord(archive);
    // Ids are process-wide: another file's function keeps its id.
    if (FindUserFunction(function->Id) != nullptr) RaisePatternsFileIncompatible(archive);
    // Registering inside the loop lets the check above also catch an id repeated within the same
    // program. Ownership then passes to program.Functions.
    RegisterUserFunction(*function);
    program.Functions.Add(function.release());
  }
}

bool PatternListAdmits(const CPatternList* list, const CPatternId& id) {
  if (list == nullptr) return true;
  // An entry for all variants is admitted only when the list takes the whole grapheme. If the list
  // names just variants 0 and 1 of a code, that code's 0xFFFF entry is refused.
  if (id.Variant == CPatternId::AllVariants) return list->GetGraphemeState(id.Code) == CPatternList::AllPatterns;
  return list->HasPattern(id);
}

CStructCode::CStructCode(const Corv::CString& setName) : manager_(Corv::CurrentManager()), setName_(setName) {}

CStructCode::~CStructCode() = default;

CPatterns* CStructCode::Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                               const CPatternList* list) {
  // The constructor is private, so make_unique cannot reach it. The unique_ptr frees the
  // half-built set if anything below throws.
  std::unique_ptr<CStructCode> code(new CStructCode(setName));
  // The base is fetched before this file's shared-objects session opens.
  if (setName == PATTERNS_SET_ERASURE) {
    CPatternsManager* manager = GetPatternsManager();
    if (manager == nullptr) CORV_INTERNAL_ERROR(kSource, 45);
    code->base_ = manager->GetPatternsHandle(PATTERNS_KIND_STRUCT_CODE, PATTERNS_SET_HANDPRINTED, list);
    if (!code->base_) CORV_INTERNAL_ERROR(kSource, 47);
  }
  // An empty path gives a valid set with no patterns, diff codes or modules and with key 0.
  if (path.GetLength() > 0) {
    Corv::CMemoryManagerSwitcher use(code->manager_);
    {
      // The default manager is current for this call alone. The inner scope ends before the file
      // is read, so reading runs under the set's own manager again.
      Corv::CMemoryManagerSwitcher defaultManager(Corv::DefaultManager());
      InitBuiltInInstructions();
    }
    ReadPatternsFile(path, [&](Corv::CArchive& archive) { code->Read(archive, list); });
  }
  // Must follow Read, since the index holds positions in the finished patterns_ list. The caller
  // owns the returned set.
  code->BuildIndex();
  return code.release();
}

// Records carry no length, so one that the list refuses must still be read in full to reach the
// next. The list decides only what is kept, not what is parsed or checked.
void CStructCode::Read(Corv::CArchive& archive, const CPatternList* list) {
  CSharedObjectsSession session(archive);
  if (archive.ReadValue<u32>() != STRUCT_CODE_MAGIC) RaisePatternsFileCorrupted(archive);
  if (archive.ReadValue<u16>() != STRUCT_CODE_VERSION) RaisePatternsFileIncompatible(archive);
  archive.ReadValue<u32>();
  styles_.Serialize(archive);

  if (!patterns_.empty()) CORV_INTERNAL_ERROR(kSource, 87);
  const i32 n = ReadPatternsCount(archive);
  // Refused patterns stay alive until Read returns, because previous may point to one of them when
  // the next id is compared. The order is therefore checked over the whole file, not just over the
  // kept patterns.
  std::vector<std::unique_ptr<CStructPattern>> dropped;
  const CStructPattern* previous = nullptr;
  for (i32 k = 0; k < n; ++k) {
    auto pattern = std::make_unique<CStructPattern>();
    pattern->Id = ReadStructPatternId(archive);
    pattern->Flag = ReadFlag(archive);
    pattern->Description.Serialize(archive);
    // The grapheme index needs strictly ascending ids.
    if (previous != nullptr && IdKey(previous->Id) >= IdKey(pattern->Id)) RaisePatternsFileCorrupted(archive);
    // Taken before the move below, which leaves pattern empty. The object itself does not move, so
    // the pointer stays good in either list.
    previous = pattern.get();
    (PatternListAdmits(list, pattern->Id) ? patterns_ : dropped).push_back(std::move(pattern));
  }

  if (!diffCodes_.empty()) CORV_INTERNAL_ERROR(kSource, 107);
  const i32 m = ReadPatternsCount(archive);
  const CStructDiffPatternCode* last = nullptr;
  // One slot is enough: by the time a newly refused code replaces the old one, last already points
  // to the new one.
  std::unique_ptr<CStructDiffPatternCode> lastDropped;
  for (i32 k = 0; k < m; ++k) {
    auto code = std::make_unique<CStructDiffPatternCode>(this);
    ReadStructProgram(archive, code->Program);
    code->FirstId = ReadStructPatternId(archive);
    code->SecondId = ReadStructPatternId(archive);
    code->Flag = ReadFlag(archive);
    if (!IsValidPatternIdPair(code->FirstId, code->SecondId)) RaisePatternsFileCorrupted(archive);
    // Diff codes are found by binary search.
    if (last != nullptr && PairKey(last->FirstId, last->SecondId) >= PairKey(code->FirstId, code->SecondId))
      RaisePatternsFileCorrupted(archive);
    last = code.get();
    // Both sides must be admitted, as a pair program needs the patterns of both graphemes.
    // Dropping entries leaves the rest in ascending order.
    if (PatternListAdmits(list, code->FirstId) && PatternListAdmits(list, code->SecondId))
      diffCodes_.push_back(std::move(code));
    else
      lastDropped = std::move(code);
  }

  if (!modules_.empty()) CORV_INTERNAL_ERROR(kSource, 121);
  const i32 modules = ReadPatternsCount(archive);
  for (i32 k = 0; k < modules; ++k) {
    modules_.push_back(std::make_unique<CStructModule>());
    CStructModule& module = *modules_.back();
    module.Name = archive.ReadUnicodeString();
    // Must come before ReadStructProgram, which hands this name to every user function it creates.
    module.Program.ModuleName = module.Name;
    ReadStructProgram(archive, module.Program);
  }

  key_ = archive.ReadValue<u32>();
  // Binding walks all three lists, so it can run only after the last module has been read.
  if (!BindCompiledCode()) RaisePatternsFileIncompatible(archive);
}

bool CStructCode::BindCompiledCode() {
  if (key_ == 0) return true;
  const CCompiledFunctionsTableNode* node = FindCompiledFunctionsTable(key_);
  if (node == nullptr) return false;
  for (auto& pattern : patterns_) pattern->Description.BindCompiledCode(node);
  for (auto& code : diffCodes_) code->Program.BindCompiledTable(node);
  for (auto& module : modules_) module->Program.BindCompiledTable(node);
  return true;
}

// Each index_[c] is the position of the first pattern whose code is at least c. With pattern codes
// 3, 3, 5 the entries for 3, 4, 5 and 6 are 0, 2, 2 and 3, so code 3 has [0, 2), code 4 the empty
// [2, 2) and code 5 [2, 3). One pass suffices because the patterns are sorted by code.
void CStructCode::BuildIndex() {
  std::size_t p = 0;
  for (i32 c = 0; c <= GraphemeCodesCount; ++c) {
    while (p < patterns_.size() && patterns_[p]->Id.Code < c) ++p;
    index_[c] = static_cast<i32>(p);
  }
  // This extra entry closes the range of the highest code, whose end is read from index_[code +
  // 1].
  index_[GraphemeCodesCount] = GetPatternCount();
}

CPatterns* CStructCode::CreateFiltered(const CPatternList&) const { CORV_INTERNAL_ERROR(kSource, 28); }

void CStructCode::GetGraphemes(CGridSet& graphemes) const {
  for (const auto& pattern : patterns_)
    if (IsValidGrapheme(pattern->Id.Code)) graphemes.Include(pattern->Id.Code);
}

void CStructCode::GetPatternRange(TGraphemeCode code, i32& first, i32& end) const {
  if (code == 0) {
    first = end = 0;
    return;
  }
  if (!IsValidGrapheme(code)) CORV_INTERNAL_ERROR("RecTools\\structCode", 120);
  // The range is half-open, and a code without kept patterns gives first == end.
  first = index_[code];
  end = index_[code + 1];
}

// Only an exact pair matches: asking for variant 1 does not find an entry stored with variant
// 0xFFFF, so a caller wanting that entry has to ask for it by that variant. The binary search
// relies on the ascending order enforced in Read.
i32 CStructCode::FindDiffPatternCode(const CPatternId& first, const CPatternId& second) const {
  if (!IsValidPatternIdPair(first, second)) CORV_INTERNAL_ERROR(kSource, 136);
  const auto key = PairKey(first, second);
  const auto found = std::lower_bound(diffCodes_.begin(), diffCodes_.end(), key,
                                      [](const auto& code, const auto& k) {
                                        return PairKey(code->FirstId, code->SecondId) < k;
                                      });
  // lower_bound gives the first entry not below the key, which may be a different pair, hence the
  // equality test.
  if (found == diffCodes_.end() || PairKey((*found)->FirstId, (*found)->SecondId) != key) return -1;
  return static_cast<i32>(found - diffCodes_.begin());
}

const CStructCode& CStructCode::GetBaseStructCode() const {
  // Create sets base_ for the "Erasure" set alone, so every other set is its own base.
  if (!base_) return *this;
  const auto* base = dynamic_cast<const CStructCode*>(&base_->GetPatterns());
  if (base == nullptr) CORV_INTERNAL_ERROR(kSource, 168);
  return *base;
}

void CStructCode::Register() { RegisterPatternsKind(structCodeKind); }

void CStructCode::Unregister() {
  UnregisterPatternsKind(structCodeKind);
  ClearWritingStyleNames();
}
