/*
 * Captures an object by serialising it into a byte array through a memory file, and builds a new
 * object from those bytes and the class name. During writing the array is larger than its content:
 * length_ holds the true size until Close cuts the array to it. Reading takes the array's size as
 * the content length.
 */
#include "Shared/UnSup/ObjectAsBlob.h"

#include <cstring>

namespace {
const char* const kSource = "UnSup\\ObjectAsBlob";
}

CFastArrayMemFile::CFastArrayMemFile(CBlobBytes& bytes, Mode mode) : bytes_(&bytes), mode_(mode) {
  if (mode_ == ForWriting) {
    if (bytes_->GetSize() < static_cast<int>(GrowBytes)) bytes_->SetSize(static_cast<int>(GrowBytes));
  } else {
    length_ = static_cast<std::size_t>(bytes_->GetSize());
  }
}

CFastArrayMemFile::~CFastArrayMemFile() { Close(); }

void CFastArrayMemFile::Close() {
  if (!open_) return;
  // Clearing the flag first makes a second call, such as the destructor's after an explicit Close,
  // do nothing.
  open_ = false;
  if (mode_ == ForWriting) bytes_->SetSize(static_cast<int>(length_));
}

std::size_t CFastArrayMemFile::Read(void* buffer, std::size_t size) {
  if (!open_ || mode_ != ForReading) CORV_INTERNAL_ERROR(kSource, 30);
  // A request beyond the end is cut short, and the returned count, 0 at the end, tells the caller.
  const std::size_t n = std::min(size, length_ - position_);
  if (n) std::memcpy(buffer, bytes_->Data() + position_, n);
  position_ += n;
  return n;
}

void CFastArrayMemFile::Write(const void* buffer, std::size_t size) {
  if (!open_ || mode_ != ForWriting) CORV_INTERNAL_ERROR(kSource, 38);
  if (size == 0) return;
  const std::size_t end = position_ + size;
  const std::size_t current = static_cast<std::size_t>(bytes_->GetSize());
  if (end > current) {
    // Rounds up to a whole number of GrowBytes: an end of 2049 gives 4096.
    const std::size_t wanted = (end + GrowBytes - 1) / GrowBytes * GrowBytes;
    GrowBuffer(bytes_->Data(), current, wanted);
  }
  // Data() is asked for again because growing may have moved the buffer.
  std::memcpy(bytes_->Data() + position_, buffer, size);
  position_ = end;
  length_ = std::max(length_, end);
}

unsigned char* CFastArrayMemFile::GrowBuffer(unsigned char* buffer, std::size_t length, std::size_t newLength) {
  if (buffer != bytes_->Data() || length != static_cast<std::size_t>(bytes_->GetSize()))
    CORV_INTERNAL_ERROR(kSource, 60);
  // SetSize takes an int, so larger sizes must be stopped before the cast.
  if (newLength > static_cast<std::size_t>(INT32_MAX)) Corv::Throw<Corv::CMemoryException>(newLength);
  if (newLength > length) bytes_->SetSize(static_cast<int>(newLength));
  return bytes_->Data();
}

CObjectAsBlob::CObjectAsBlob(Corv::IObject* object) {
  if (!object) CORV_INTERNAL_ERROR(kSource, 75);
  {
    // The archive is declared after the file and so destroyed before it; the file's destructor
    // then cuts bytes_ to the written length.
    CFastArrayMemFile file(bytes_, CFastArrayMemFile::ForWriting);
    Corv::CArchive archive(file, Corv::CArchive::Store);
    object->Serialize(archive);
  }
  className_ = Corv::GetObjectClassName(object);
}

Corv::CPtr<Corv::IObject> CObjectAsBlob::CreateObject() const {
  Corv::CPtr<Corv::IObject> object = Corv::DoCreateObject(className_.ToUtf8().c_str());
  if (!object) CORV_INTERNAL_ERROR(kSource, 88);
  // Reading never changes the bytes; the file only needs a writable handle.
  CFastArrayMemFile file(const_cast<CBlobBytes&>(bytes_), CFastArrayMemFile::ForReading);
  Corv::CArchive archive(file, Corv::CArchive::Load);
  object->Serialize(archive);
  return object;
}

bool CObjectAsBlob::operator==(const CObjectAsBlob& other) const {
  // Sizes are compared first, so memcmp stays within both arrays and is not called for empty
  // blobs.
  const int n = bytes_.GetSize();
  return n == other.bytes_.GetSize() && (n == 0 || std::memcmp(bytes_.Data(), other.bytes_.Data(), static_cast<std::size_t>(n)) == 0) &&
         className_ == other.className_;
}
