/*
 * Turns a CStructCodeFile into bytes in one pass through a storing archive over a memory file:
 * header, writing styles, style lists, patterns, diff codes, modules and last the key. The
 * sections follow one another without tags, so changing their order changes the format. Counts are
 * taken from the vectors, except for the style lists, whose size field the caller sets.
 */
#include "tools/patterns/StructCodeWriter.h"

#include "Shared/UnSup/PolymorphicSerializableObject.h"

#include "corvel/File.h"

namespace PatternTools {

namespace {

void WriteId(Corv::CArchive& archive, const CPatternId& id) {
  archive.WriteValue<Corv::u16>(static_cast<Corv::u16>(id.Code));
  archive.WriteValue<Corv::u16>(id.Variant);
}

} // namespace

// Each Description and Program pointer in the records is dereferenced, so none may be null.
std::vector<Corv::u8> WriteStructCodeFile(const CStructCodeFile& file) {
  Corv::CMemoryFile memory;
  {
    // The inner scope ends the session and then the archive before Detach, so whatever they still
    // hold back is in the memory file when its bytes are taken.
    Corv::CArchive archive(memory, Corv::CArchive::Store);
    CSharedObjectsSession session(archive);
    archive.WriteValue<Corv::u32>(file.Magic);
    archive.WriteValue<Corv::u16>(file.Version);
    archive.WriteValue<Corv::u32>(0);
    archive.WriteValue<Corv::i32>(static_cast<Corv::i32>(file.WritingStyles.size()));
    for (const CWritingStyleRecord& style : file.WritingStyles) {
      archive.WriteValue<Corv::u16>(style.LanguageId);
      archive.WriteUnicodeString(style.Name);
    }
    archive.WriteValue<Corv::i32>(file.StyleListsSize);
    for (const CGraphemeStyleListRecord& list : file.StyleLists) {
      archive.WriteValue<Corv::i32>(list.Code);
      archive.WriteValue<Corv::i32>(static_cast<Corv::i32>(list.Styles.size()));
      for (const CGraphemeStyleRecord& style : list.Styles) {
        archive.WriteValue<Corv::i32>(static_cast<Corv::i32>(style.LanguageIds.size()));
        for (Corv::u16 id : style.LanguageIds) archive.WriteValue<Corv::u16>(id);
        archive.WriteValue<Corv::i32>(style.StyleIndex);
      }
    }
    // The same size a second time, standing where a further list's Code would be; the number of
    // lists itself is not written anywhere.
    archive.WriteValue<Corv::i32>(file.StyleListsSize);

    archive.WriteValue<Corv::i32>(static_cast<Corv::i32>(file.Patterns.size()));
    for (const CStructPatternRecord& pattern : file.Patterns) {
      WriteId(archive, pattern.Id);
      archive.WriteValue<Corv::u32>(pattern.Flag);
      pattern.Description->Serialize(archive);
    }
    archive.WriteValue<Corv::i32>(static_cast<Corv::i32>(file.DiffCodes.size()));
    for (const CStructDiffCodeRecord& code : file.DiffCodes) {
      SerializeUserFunctions(*code.Program, archive);
      WriteId(archive, code.FirstId);
      WriteId(archive, code.SecondId);
      archive.WriteValue<Corv::u32>(code.Flag);
    }
    archive.WriteValue<Corv::i32>(static_cast<Corv::i32>(file.Modules.size()));
    for (const CStructModuleRecord& module : file.Modules) {
      archive.WriteUnicodeString(module.Name);
      SerializeUserFunctions(*module.Program, archive);
    }
    archive.WriteValue<Corv::u32>(file.Key);
  }
  return memory.Detach();
}

} // namespace PatternTools
