// The host's string and file name types. All storage is the host's.
#ifndef C4D_STRING_H__
#define C4D_STRING_H__

#include "ge_sys.h"

class String
{
public:
  String();
  String(const CHAR* text);
  String(const String& src);
  ~String();
  String& operator=(const String& src);

  LONG GetLength() const;
  // The text, valid while this string lives and is not changed.
  const CHAR* GetCString() const;

  String& operator+=(const String& b);
  friend String operator+(const String& a, const String& b);
  friend Bool operator==(const String& a, const String& b);
  friend Bool operator!=(const String& a, const String& b) { return !(a == b); }

private:
  CHAR* txt_;
  LONG  len_;
};

class Filename
{
public:
  Filename();
  Filename(const CHAR* path);
  Filename(const String& path);

  Bool          Content() const;       // TRUE when not empty
  const String& GetString() const;
  void          SetString(const String& path);

  // Appends a file or folder name with the platform's separator.
  friend Filename operator+(const Filename& a, const Filename& b);

private:
  String path_;
};

#endif
