// MiniString: the program's byte string, always zero-terminated, growing to exactly the size asked for.
#pragma once
#include <cstdint>

class MiniString {
 public:
  static constexpr uint32_t npos = 0xFFFFFFFFu;  // the not-found value of the searches

  MiniString();
  MiniString(const MiniString& source);
  MiniString(const MiniString& source, uint32_t position, uint32_t count);
  MiniString(const char* text);  // NOLINT: texts convert to strings everywhere in the program
  MiniString(const char* bytes, uint32_t count);
  ~MiniString();

  MiniString& operator=(const MiniString& source);
  MiniString& operator=(const char* text);
  MiniString& Assign(const MiniString& source, uint32_t position = 0, uint32_t count = npos);
  MiniString& Assign(const char* text);
  MiniString& Assign(const char* bytes, uint32_t count);

  MiniString& operator+=(const MiniString& text);
  MiniString& operator+=(const char* text);
  MiniString& operator+=(char byte);
  MiniString& Append(const char* bytes, uint32_t count);
  MiniString& Insert(uint32_t position, uint32_t count, char byte);

  void Erase(uint32_t position, uint32_t count = npos);
  void Resize(uint32_t n, char fill = ' ');
  void Reserve(uint32_t n);
  void Clear();

  uint32_t Length() const { return length; }
  uint32_t Capacity() const { return capacity; }
  bool Empty() const { return length == 0; }
  char* At(uint32_t i) { return data + i; }
  const char* At(uint32_t i) const { return data + i; }
  char& operator[](uint32_t i) { return data[i]; }
  char operator[](uint32_t i) const { return data[i]; }
  const char* CStr() const { return data; }

  uint32_t Find(const MiniString& pattern, uint32_t from = 0) const;
  uint32_t Find(const char* pattern, uint32_t from = 0) const;
  uint32_t FindChar(char byte, uint32_t from = 0) const;

  // Three-way comparison of the zero-terminated texts, bytes unsigned: -1, 0 or 1.
  static int Compare(const MiniString& a, const MiniString& b);

 private:
  uint32_t FindBytes(const char* pattern, uint32_t n, uint32_t from) const;

  char* data;
  uint32_t length;
  uint32_t capacity;
};

bool operator==(const MiniString& a, const MiniString& b);
inline bool operator!=(const MiniString& a, const MiniString& b) { return !(a == b); }
inline bool operator<(const MiniString& a, const MiniString& b) { return MiniString::Compare(a, b) < 0; }
MiniString operator+(const MiniString& a, const MiniString& b);

// A string made printf-style; output beyond 1,023 bytes is cut.
MiniString StringFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
