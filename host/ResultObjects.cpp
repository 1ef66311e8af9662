/*
 * Holds the lists the module fills with characters and alternatives, makes the result classes
 * creatable by name, and flattens a finished block into text. Registration comes first, since the
 * module asks for lines, words and variants by name. It then fills them through their interfaces,
 * and ReportBlock walks lines, words, first variants and characters to build a CBlockReport.
 * Registering and unregistering share one count, guarded by one lock.
 */
#include "host/ResultObjects.h"

#include <mutex>
#include <typeinfo>

namespace ScriptorHost {

namespace {

// The limit is inclusive. Reads and removals pass GetCount() - 1, while insertions pass GetCount()
// so that an item can go at the end. On an empty list the first form gives -1, which refuses every
// index.
void CheckIndex(Corv::i32 index, Corv::i32 limit) {
  if (index < 0 || index > limit) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"result index");
}

struct CCreatable {
  const char* Name;
  Corv::CreateObjectFunction Create;
  const std::type_info& Type;
};

// Registration and removal both walk this table, so a class added here is covered by both.
const CCreatable kCreatable[] = {
    {"RecognizerTextLine", [] { return static_cast<Corv::IObject*>(new CHostResultLine); }, typeid(CHostResultLine)},
    {"RecognizerTextWord", [] { return static_cast<Corv::IObject*>(new CHostWord); }, typeid(CHostWord)},
    {"RecognizerTextWordVariant", [] { return static_cast<Corv::IObject*>(new CHostWordVariant); },
     typeid(CHostWordVariant)},
    {"CharacterRecognitionVariants", [] { return static_cast<Corv::IObject*>(new CHostCharacterVariants); },
     typeid(CHostCharacterVariants)},
    {"Image.Region", [] { return static_cast<Corv::IObject*>(new CImageRegion); }, typeid(CImageRegion)},
};

std::mutex g_registrationLock;
// Registrations not yet undone; read and changed only under g_registrationLock.
int g_registrations = 0;

} // namespace

CCharacterAlternative CHostCharacterVariants::GetItem(Corv::i32 index) const {
  CheckIndex(index, GetCount() - 1);
  return items_[static_cast<std::size_t>(index)];
}

void CHostCharacterVariants::Insert(Corv::i32 index, const CCharacterAlternative& item) {
  CheckIndex(index, GetCount());
  items_.insert(items_.begin() + index, item);
}

void CHostCharacterVariants::Remove(Corv::i32 index) {
  CheckIndex(index, GetCount() - 1);
  items_.erase(items_.begin() + index);
}

CCharacterResult CHostCharacters::GetItem(Corv::i32 index) const {
  CheckIndex(index, GetCount() - 1);
  return items_[static_cast<std::size_t>(index)];
}

void CHostCharacters::Insert(Corv::i32 index, const CCharacterResult& item) {
  CheckIndex(index, GetCount());
  items_.insert(items_.begin() + index, item);
}

void CHostCharacters::Set(Corv::i32 index, const CCharacterResult& item) {
  // An index equal to the count is allowed and appends, so an empty list can be filled by Set(0),
  // Set(1), Set(2) in order. Skipping ahead, such as Set(2) on a list of one, is refused.
  CheckIndex(index, GetCount());
  if (index == GetCount())
    items_.push_back(item);
  else
    items_[static_cast<std::size_t>(index)] = item;
}

void RegisterHostResultObjects() {
  std::lock_guard<std::mutex> lock(g_registrationLock);
  // Only the step from 0 to 1 fills the registry; later calls just raise the count.
  if (g_registrations++ > 0) return;
  for (const CCreatable& c : kCreatable) Corv::RegisterCreateObjectFunction(c.Create, c.Type, c.Name);
}

void UnregisterHostResultObjects() {
  std::lock_guard<std::mutex> lock(g_registrationLock);
  // The test for zero comes first so that an unmatched call cannot take the count below zero.
  // After two registrations, the first call here goes from 2 to 1 and returns, and the second
  // reaches 0 and removes the names.
  if (g_registrations == 0 || --g_registrations > 0) return;
  for (const CCreatable& c : kCreatable) Corv::UnregisterCreateObjectFunction(c.Name);
}

CBlockReport ReportBlock(const CHostBlockResult& result) {
  CBlockReport report;
  report.Status = result.Status();
  const CHostCollection& lines = result.Lines();
  for (Corv::i32 l = 0; l < lines.GetCount(); ++l) {
    const CHostResultLine* line = lines.ItemAs<CHostResultLine>(l);
    if (line == nullptr) continue;
    if (l > 0) report.Text += u"\n";
    const CHostCollection& words = line->Words();
    for (Corv::i32 w = 0; w < words.GetCount(); ++w) {
      const CHostWord* word = words.ItemAs<CHostWord>(w);
      if (word == nullptr || word->Variants().GetCount() == 0) continue;
      // Only variant 0 is reported; further variants of the word are not read.
      const CHostWordVariant* variant = word->Variants().ItemAs<CHostWordVariant>(0);
      if (variant == nullptr) continue;
      if (w > 0) report.Text += u" ";
      const CHostCharacters& characters = variant->Characters();
      Corv::CUnicodeString text;
      for (Corv::i32 c = 0; c < characters.GetCount(); ++c) {
        const CCharacterResult item = characters.GetItem(c);
        CCharacterReport character;
        character.Text = Corv::CUnicodeString(1, static_cast<char16_t>(item.Code));
        character.Confidence = item.Confidence;
        // The alternatives may be null; the character is then reported with an empty list.
        if (item.Alternatives)
          for (Corv::i32 a = 0; a < item.Alternatives->GetCount(); ++a)
            character.Alternatives.push_back(item.Alternatives->GetItem(a));
        text += character.Text;
        report.Characters.push_back(std::move(character));
      }
      // The characters take precedence over the variant's own text. A variant without characters
      // still gives its text but adds nothing to report.Characters.
      report.Text += characters.GetCount() > 0 ? text : variant->Text();
    }
  }
  return report;
}

} // namespace ScriptorHost
