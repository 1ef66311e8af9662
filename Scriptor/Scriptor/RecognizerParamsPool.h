// The session's pool of parameter objects. Parameter objects whose serialised
// forms are equal share one entry and one 1-based id; entries whose text
// languages and language ids are equal share one field context.
#pragma once

#include "Scriptor/Context/Context.h"
#include "Scriptor/Scriptor/SessionObjectsPool.h"
#include "Shared/RecTools/GridSet.h"
#include "Shared/UnSup/ObjectAsBlob.h"
#include "inc/RecognizerParams.h"

// One distinct parameters object.
struct CParamsEntry {
  CObjectAsBlob Blob;
  // The module's own copy, re-created from the blob.
  Corv::CPtr<IRecognizerParams> Params;
  // 1-based id of the context entry; 0 while none is attached.
  Corv::i32 ContextId = 0;

  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* block) noexcept { Corv::doFree(block); }
};

// One distinct pair of text language and language id.
struct CContextEntry {
  CObjectAsBlob Blob;
  Corv::u16 LanguageId = 0;
  CContext* Context = nullptr; // owned

  static void* operator new(std::size_t size) { return Corv::doAlloc(size); }
  static void operator delete(void* block) noexcept { Corv::doFree(block); }
};

class CRecognizerParamsPool : public CSessionObjectsPool<CParamsEntry>,
                              public CSessionObjectsPool<CContextEntry> {
public:
  using CParamsSlots = CSessionObjectsPool<CParamsEntry>;
  using CContextSlots = CSessionObjectsPool<CContextEntry>;

  CRecognizerParamsPool() = default;
  ~CRecognizerParamsPool() override;

  // Pools the host's parameters; answers their id.
  Corv::i32 AddParams(IRecognizerParams* params);
  // True while the entry is still referenced. An id that is not referenced
  // is an internal error ("Scriptor/Scriptor/SessionObjectsPool" line 132).
  bool ReleaseParams(Corv::i32 id, bool keep);
  // Destroys the params entries, then the context entries, whose count is 0.
  void RemoveUnreferenced();
  // Destroys every entry regardless of its count.
  void ReleaseAll();
  // The union of the recognisable graphemes of every field context.
  CGridSet UniteGraphemeSets() const;

  // Accessors by params id. An id that names no live entry raises the
  // framework's bad-argument error naming the id.
  CParamsEntry& GetParamsEntry(Corv::i32 id) const;
  IRecognizerParams& GetParams(Corv::i32 id) const;
  CContext& GetContext(Corv::i32 id) const;

  int ParamsSlotCount() const { return CParamsSlots::SlotCount(); }
  int ContextSlotCount() const { return CContextSlots::SlotCount(); }
  bool HoldsParams(Corv::i32 id) const { return CParamsSlots::Holds(id); }
  Corv::i32 ParamsCount(Corv::i32 id) const { return CParamsSlots::CountOf(id); }
  Corv::i32 ContextIdOf(Corv::i32 id) const { return GetParamsEntry(id).ContextId; }
  Corv::i32 ContextCount(Corv::i32 contextId) const { return CContextSlots::CountOf(contextId); }

private:
  void DestroyEntry(CParamsEntry* entry) override;
  void DestroyEntry(CContextEntry* entry) override;
  Corv::i32 AttachContext(CParamsEntry& entry, IRecognizerParams& hostParams);
};
