#include "Toolvane/SehException.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <memory>

namespace {

class SehException : public ::testing::Test {
 protected:
  void SetUp() override { Toolvane::RegisterSehException(); }
  void TearDown() override { Toolvane::UnregisterSehException(); }
};

struct Deleter {
  void operator()(Corv::CException* e) const { e->Delete(); }
};
using ExceptionPtr = std::unique_ptr<Corv::CException, Deleter>;

#define NO_SANITIZE __attribute__((noinline, no_sanitize("address", "undefined")))
NO_SANITIZE int ReadAt(int* address) {
  int* volatile p = address;
  return *static_cast<volatile int*>(p);
}
NO_SANITIZE int Divide(int a, int b) {
  volatile int x = a, y = b;
  volatile int quotient = x / y;
  return quotient;
}

template <class F> ExceptionPtr Guarded(F body) {
  try {
    Os::GuardedCall(Toolvane::TranslateSehException, body);
  } catch (Corv::CException* e) {
    return ExceptionPtr(e);
  }
  return nullptr;
}

const Toolvane::CSehException& AsSeh(const ExceptionPtr& e) {
  auto* seh = dynamic_cast<const Toolvane::CSehException*>(e.get());
  if (!seh) throw std::runtime_error("not a structured exception");
  return *seh;
}

Corv::CUnicodeString Addr(const void* p) { return Corv::UnicodeFormatAddress(p); }

struct Counted {
  int* count;
  ~Counted() { ++*count; }
};

TEST_F(SehException, HardwareFaultsArriveAsFrameworkExceptionsWithTheirTexts) {
  int destroyed = 0;
  for (int round = 0; round < 2; ++round) {
    ExceptionPtr e = Guarded([&] {
      Counted local{&destroyed};
      ReadAt(nullptr);
    });
    ASSERT_TRUE(e);
    const Os::ExceptionRecord& record = AsSeh(e).Record();
    EXPECT_EQ(record.ExceptionCode, Os::EXCEPTION_ACCESS_VIOLATION);
    EXPECT_EQ(e->GetErrorText(), u"Access violation at address " + Addr(record.ExceptionAddress) +
                                     u": read of address 0x0000000000000000.");
    EXPECT_FALSE(e->Warning());
  }
  EXPECT_EQ(destroyed, 2);

  ExceptionPtr e = Guarded([] { Divide(3, 0); });
  ASSERT_TRUE(e);
  const Os::ExceptionRecord& record = AsSeh(e).Record();
  EXPECT_EQ(record.ExceptionCode, Os::EXCEPTION_INT_DIVIDE_BY_ZERO);
  EXPECT_EQ(e->GetErrorText(),
            u"Integer division by zero.\r\nException address: " + Addr(record.ExceptionAddress) + u".");
}

Os::ExceptionRecord Record(Corv::u32 code, std::initializer_list<std::uintptr_t> params) {
  Os::ExceptionRecord record;
  record.ExceptionCode = code;
  record.ExceptionAddress = reinterpret_cast<void*>(0x401000);
  for (std::uintptr_t p : params) record.ExceptionInformation[record.NumberParameters++] = p;
  return record;
}

TEST_F(SehException, ErrorTextsFollowTheRecord) {
  const char16_t* at = u"0x0000000000401000";
  struct Case {
    Os::ExceptionRecord record;
    Corv::CUnicodeString text;
  } cases[] = {
      {Record(0xC0000005u, {8, 0x1234}),
       Corv::CUnicodeString(u"Access violation at address ") + at +
           u": execution of address 0x0000000000001234."},
      {Record(0xC0000005u, {1, 0x10}),
       Corv::CUnicodeString(u"Access violation at address ") + at +
           u": write of address 0x0000000000000010."},
      {Record(0xC0000005u, {5, 0x10}),
       Corv::CUnicodeString(u"Access violation at address ") + at +
           u": access of address 0x0000000000000010."},
      // Not exactly two parameters: the generic form with the parameter list.
      {Record(0xC0000005u, {0}),
       Corv::CUnicodeString(u"Access violation.\r\nException address: ") + at +
           u".\r\nException parameters:\r\n\t0x0000000000000000"},
      {Record(0xC0000006u, {0, 0x2000, 0xC000009C}),
       Corv::CUnicodeString(u"In-page error at address ") + at +
           u" on data address 0x0000000000002000, status 0xC000009C."},
      {Record(0xC0000999u, {}),
       Corv::CUnicodeString(u"Exception 0xC0000999.\r\nException address: ") + at + u"."},
      {Record(0xC00000FDu, {1, 0xABCDEF}),
       Corv::CUnicodeString(u"Stack overflow.\r\nException address: ") + at +
           u".\r\nException parameters:\r\n\t0x0000000000000001\r\n\t0x0000000000ABCDEF"},
      {Record(0x80000002u, {}),
       Corv::CUnicodeString(u"Data type misalignment.\r\nException address: ") + at + u"."},
  };
  for (const Case& c : cases) {
    Toolvane::CSehException e(c.record);
    EXPECT_EQ(e.GetErrorText(), c.text) << std::hex << c.record.ExceptionCode;
  }
}

TEST_F(SehException, RecordIsCopiedWithoutItsChain) {
  Os::ExceptionRecord chained = Record(0xC0000005u, {});
  Os::ExceptionRecord record = Record(0xC0000094u, {7});
  record.ChainedRecord = &chained;
  record.ExceptionFlags = 1;
  Toolvane::CSehException e(record);
  EXPECT_EQ(e.Record().ChainedRecord, nullptr);
  EXPECT_EQ(e.Record().ExceptionFlags, 1u);
  EXPECT_EQ(e.Record().ExceptionInformation[0], 7u);
}

TEST_F(SehException, OnlyFaultCodesAreTranslated) {
  for (Corv::u32 code : {0xE06D7363u, 0x80000003u, 0x80000001u, 0x40010005u, 0u}) {
    Os::ExceptionRecord record = Record(code, {});
    Os::ExceptionPointers pointers{&record, nullptr};
    EXPECT_EQ(Toolvane::TranslateSehException(&pointers), Os::EXCEPTION_CONTINUE_SEARCH)
        << std::hex << code;
  }
  EXPECT_EQ(Toolvane::TranslateSehException(nullptr), Os::EXCEPTION_CONTINUE_SEARCH);

  for (Corv::u32 code : {0xC0000005u, 0xC0000999u, 0xFFFFFFFFu, 0x80000002u}) {
    Os::ExceptionRecord record = Record(code, {});
    Os::ExceptionPointers pointers{&record, nullptr};
    std::feraiseexcept(FE_INEXACT);
    try {
      Toolvane::TranslateSehException(&pointers);
      ADD_FAILURE() << std::hex << code;
    } catch (Corv::CException* e) {
      ExceptionPtr owned(e);
      EXPECT_EQ(AsSeh(owned).Record().ExceptionCode, code);
    }
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  }
}

}  // namespace
