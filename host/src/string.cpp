// The host's strings and file names. The text lives in host storage.

#include <cstring>
#include <new>
#include "c4d.h"

namespace
{
CHAR* CopyText(const CHAR* text, LONG len)
{
  CHAR* buf = new (std::nothrow) CHAR[len + 1];
  if (!buf)
    return nullptr;
  if (len > 0)
    std::memcpy(buf, text, static_cast<size_t>(len));
  buf[len] = 0;
  return buf;
}

const CHAR kEmpty[] = "";

#ifdef _WIN32
const CHAR kSeparator = '\\';
#else
const CHAR kSeparator = '/';
#endif
}

String::String() : txt_(nullptr), len_(0)
{
}

String::String(const CHAR* text) : txt_(nullptr), len_(0)
{
  if (!text)
    return;
  LONG len = static_cast<LONG>(std::strlen(text));
  txt_ = CopyText(text, len);
  len_ = txt_ ? len : 0;
}

String::String(const String& src) : txt_(nullptr), len_(0)
{
  if (src.len_ == 0)
    return;
  txt_ = CopyText(src.txt_, src.len_);
  len_ = txt_ ? src.len_ : 0;
}

String::~String()
{
  delete[] txt_;
}

String& String::operator=(const String& src)
{
  if (this == &src)
    return *this;
  CHAR* buf = src.len_ > 0 ? CopyText(src.txt_, src.len_) : nullptr;
  delete[] txt_;
  txt_ = buf;
  len_ = buf ? src.len_ : 0;
  return *this;
}

LONG String::GetLength() const
{
  return len_;
}

const CHAR* String::GetCString() const
{
  return txt_ ? txt_ : kEmpty;
}

String& String::operator+=(const String& b)
{
  if (b.len_ == 0)
    return *this;
  LONG len = len_ + b.len_;
  CHAR* buf = new (std::nothrow) CHAR[len + 1];
  if (!buf)
    return *this;  // out of memory: the string keeps its text
  if (len_ > 0)
    std::memcpy(buf, txt_, static_cast<size_t>(len_));
  std::memcpy(buf + len_, b.txt_, static_cast<size_t>(b.len_));
  buf[len] = 0;
  delete[] txt_;
  txt_ = buf;
  len_ = len;
  return *this;
}

String operator+(const String& a, const String& b)
{
  String res(a);
  res += b;
  return res;
}

Bool operator==(const String& a, const String& b)
{
  return a.len_ == b.len_ && (a.len_ == 0 || std::memcmp(a.txt_, b.txt_, static_cast<size_t>(a.len_)) == 0);
}

Filename::Filename()
{
}

Filename::Filename(const CHAR* path) : path_(path)
{
}

Filename::Filename(const String& path) : path_(path)
{
}

Bool Filename::Content() const
{
  return path_.GetLength() > 0;
}

const String& Filename::GetString() const
{
  return path_;
}

void Filename::SetString(const String& path)
{
  path_ = path;
}

Filename operator+(const Filename& a, const Filename& b)
{
  if (!a.Content())
    return b;
  if (!b.Content())
    return a;
  const String& head = a.GetString();
  // Windows takes '/' as a separator as well.
  const CHAR last = head.GetCString()[head.GetLength() - 1];
  Bool has_separator = last == kSeparator || last == '/';
  if (has_separator)
    return Filename(head + b.GetString());
  const CHAR sep[2] = {kSeparator, 0};
  return Filename(head + String(sep) + b.GetString());
}
