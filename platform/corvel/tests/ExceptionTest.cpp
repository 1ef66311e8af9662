/*
 * Checks how framework errors are raised, described and reported: internal errors, checked errors
 * with message texts, memory and COM failures, and the trace output. Exceptions are thrown as
 * pointers, so the handlers inspect them through dynamic_cast and then call Delete. Message tables
 * and the trace sink are shared by the whole program, so a test that installs one takes it out
 * again. Texts are compared in full, which makes the wording part of what is checked.
 */
#include "corvel/Exception.h"
#include "corvel/Memory.h"
#include "corvel/Testing.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Corv;

TEST(CorvelInternalError, CarriesSourceAndLine) {
  try {
    CORV_INTERNAL_ERROR("CorvelKit/src/sample", 77);
  } catch (CException* e) {
    auto* internal = dynamic_cast<CInternalError*>(e);
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(internal->Source(), "CorvelKit/src/sample");
    EXPECT_EQ(internal->Line(), 77);
    EXPECT_EQ(internal->Type(), 0);
    EXPECT_EQ(e->GetErrorText().ToUtf8(), "Internal error in CorvelKit/src/sample, line 77");
    e->Delete();
  }
  // The last source and line are kept apart from the exception and can still be read after it is
  // deleted.
  EXPECT_EQ(Testing::LastInternalErrorSource(), "CorvelKit/src/sample");
  EXPECT_EQ(Testing::LastInternalErrorLine(), 77);
}

TEST(CorvelInternalError, IsBuiltUnderTheDefaultManagerAndRestoresTheCurrentOne) {
  CHeapManager heap;
  // Makes the heap current, so a stray allocation while the error is built would appear in its
  // block count.
  CMemoryManagerSwitcher use(&heap);
  try {
    GenerateInternalError(0, u"text", {}, "CorvelKit/src/sample", 5, 0);
  } catch (CException* e) {
    // The switcher is still in scope in the handler, so the heap must be current again although
    // the exception was built under another manager.
    EXPECT_EQ(CurrentManager(), &heap);
    EXPECT_EQ(heap.BlocksInUse(), 0u);
    e->Delete();
  }
}

TEST(CorvelGenerateCheck, UsesTheMessageTableWithParameters) {
  static const MessageText texts[] = {
      {"ERR_TEST_PATTERNS", u"The patterns file %1 is corrupted (%2)."},
  };
  // The second argument is the number of entries in the table.
  AddMessages(texts, 1);
  try {
    GenerateCheck(CError("ERR_TEST_PATTERNS"), u"a.pts", u"header");
  } catch (CException* e) {
    auto* error = dynamic_cast<CErrorException*>(e);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorId(), "ERR_TEST_PATTERNS");
    EXPECT_EQ(error->Args().size(), 2u);
    // The parameters replace %1 and %2 in the order they were passed.
    EXPECT_EQ(e->GetErrorText(), CUnicodeString(u"The patterns file a.pts is corrupted (header)."));
    e->Delete();
  }
  RemoveMessages(texts, 1);
  try {
    // With the table removed there is no text to fill, so the message falls back to the
    // identifier, a colon and the parameter.
    GenerateCheck(CError("ERR_TEST_PATTERNS"), u"a.pts");
  } catch (CException* e) {
    EXPECT_EQ(e->GetErrorText(), CUnicodeString(u"ERR_TEST_PATTERNS: a.pts"));
    e->Delete();
  }
}

TEST(CorvelGenerateCheck, FrameworkErrorsHaveTexts) {
  // These identifiers need no AddMessages call here; their texts are already registered.
  try {
    GenerateCheck(ERR_FILE_NOT_FOUND, u"/x/y");
  } catch (CException* e) {
    EXPECT_EQ(e->GetErrorText(), CUnicodeString(u"The file /x/y cannot be opened."));
    e->Delete();
  }
  try {
    GenerateCheck(ERR_SC_PATTERNS_FILE_CORRUPTED, u"a.ptv");
  } catch (CException* e) {
    EXPECT_EQ(e->GetErrorText(), CUnicodeString(u"The patterns file a.ptv is corrupted."));
    e->Delete();
  }
  try {
    GenerateCheck(ERR_SC_PATTERNS_FILE_INCOMPATIBLE, u"a.pts");
  } catch (CException* e) {
    EXPECT_EQ(e->GetErrorText(), CUnicodeString(u"The patterns file a.pts is incompatible with this version."));
    e->Delete();
  }
}

TEST(CorvelCMessage, FormatsAndFallsBackToTheIdentifier) {
  static const MessageText texts[] = {{"MSG_TEST_TIP", u"%2 before %1, %3%"}};
  AddMessages(texts, 1);
  // Parameters may appear in a different order from the one given. %3 has no argument and
  // disappears, while the lone percent sign after it stays.
  EXPECT_EQ(CMessage("MSG_TEST_TIP").Format({u"a", u"b"}), CUnicodeString(u"b before a, %"));
  EXPECT_EQ(CMessage("MSG_TEST_TIP").Text(), CUnicodeString(u"%2 before %1, %3%"));
  RemoveMessages(texts, 1);
  EXPECT_EQ(CMessage("MSG_TEST_TIP").Text(), CUnicodeString(u"MSG_TEST_TIP"));
  EXPECT_EQ(GetMessageText("MSG_NOT_THERE"), CUnicodeString(u"MSG_NOT_THERE"));
}

TEST(CorvelTrace, GoesToTheInstalledSink) {
  std::vector<CString> lines;
  // The sink refers to the local vector, so the previous one must be put back before the vector
  // goes out of scope.
  TraceSink previous = SetTraceSink([&](const CString& s) { lines.push_back(s); });
  Trace("%d bytes in %s", 12, "stack");
  SetTraceSink(previous);
  Trace("dropped");
  EXPECT_EQ(lines, std::vector<CString>{"12 bytes in stack"});
}

TEST(CorvelCMemoryException, RaisedWhenASizeCannotBeHad) {
  // Sizes so close to the limit wrap if anything is added: 16 more than SIZE_MAX - 8 is 7. The
  // request must fail instead of returning a tiny block.
  for (std::size_t size : {SIZE_MAX, SIZE_MAX - 8}) {
    try {
      doAlloc(size);
      ADD_FAILURE() << "allocated " << size;
    } catch (CException* e) {
      EXPECT_NE(dynamic_cast<CMemoryException*>(e), nullptr);
      e->Delete();
    }
  }
}

TEST(CorvelComException, CarriesTheResultAndWarningsGoToTheTrace) {
  std::vector<CString> lines;
  TraceSink previous = SetTraceSink([&](const CString& s) { lines.push_back(s); });
  try {
    ThrowCOMException(0x80004005u, nullptr, true);
    ADD_FAILURE() << "nothing raised";
  } catch (CException* e) {
    auto* com = dynamic_cast<CComException*>(e);
    ASSERT_NE(com, nullptr);
    EXPECT_EQ(com->Result(), 0x80004005u);
    // Warning writes the text to the trace but leaves the exception alive, so Delete is still
    // needed.
    Warning(e);
    e->Delete();
  }
  // Restored before the assertions, because a failing ASSERT_EQ leaves the test at once and would
  // keep a sink that points to a dead vector.
  SetTraceSink(previous);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Warning: The call failed with result 0x80004005.\n");
}
