// A framework object captured as its serialised bytes and class name. Two
// blobs are equal when their bytes and class names are; the object can be
// re-created from the blob.
#pragma once

#include "corvel/Corvel.h"

using CBlobBytes = Corv::CFastArray<unsigned char, 2048>;

// A memory file whose storage is a blob's byte array.
class CFastArrayMemFile : public Corv::IByteStream {
public:
  static constexpr std::size_t GrowBytes = 2048;

  enum Mode { ForReading, ForWriting };
  CFastArrayMemFile(CBlobBytes& bytes, Mode mode);
  // Closes the file.
  ~CFastArrayMemFile() override;
  CFastArrayMemFile(const CFastArrayMemFile&) = delete;
  CFastArrayMemFile& operator=(const CFastArrayMemFile&) = delete;

  std::size_t Read(void* buffer, std::size_t size) override;
  void Write(const void* buffer, std::size_t size) override;
  Corv::i64 Remaining() const override { return static_cast<Corv::i64>(length_ - position_); }

  // After writing, cuts the array to the bytes written. Reading leaves the
  // array as it is.
  void Close();

  // Makes the buffer at least newLength bytes; buffer and length must be the
  // array's current ones. Returns the array's buffer.
  unsigned char* GrowBuffer(unsigned char* buffer, std::size_t length, std::size_t newLength);

  std::size_t GetPosition() const { return position_; }
  std::size_t GetLength() const { return length_; }

private:
  CBlobBytes* bytes_;
  Mode mode_;
  std::size_t position_ = 0;
  std::size_t length_ = 0; // bytes of file content
  bool open_ = true;
};

class CObjectAsBlob {
public:
  static constexpr int InlineCapacity = 2048;

  CObjectAsBlob() = default;
  // Serialises the object (not null) and keeps its class name.
  explicit CObjectAsBlob(Corv::IObject* object);

  // A new object of the stored class, loaded from the stored bytes.
  Corv::CPtr<Corv::IObject> CreateObject() const;

  int GetLength() const { return bytes_.GetSize(); }
  // Null when the blob holds no bytes.
  const unsigned char* GetBuffer() const { return bytes_.IsEmpty() ? nullptr : bytes_.Data(); }
  const Corv::CUnicodeString& GetClassName() const { return className_; }

  bool operator==(const CObjectAsBlob& other) const;

private:
  CBlobBytes bytes_;
  Corv::CUnicodeString className_;
};
