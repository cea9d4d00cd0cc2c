#include "text/cp1250.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringEncoder>

namespace tarvek {

namespace {

constexpr const char* kCodecName = "windows-1250";

// Encodes one character (a surrogate pair counts as one); nothing when the
// code page has no byte for it. The converter marks unmappable characters as
// errors, which tells them apart from a genuine U+001A.
std::optional<char> EncodeOne(QStringView one) {
  QStringEncoder encoder(kCodecName);
  const QByteArray bytes = encoder.encode(one);
  if (encoder.hasError() || bytes.size() != 1) return std::nullopt;
  return bytes.front();
}

// Walks the text character by character; used only when the fast whole-text
// conversion reported a problem.
std::string EncodeSlowly(const QString& text, QString* bad, bool* ok) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  *ok = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    qsizetype len = 1;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) len = 2;
    const QStringView one = QStringView(text).mid(i, len);
    if (auto byte = EncodeOne(one)) {
      out += *byte;
    } else {
      if (*ok && bad) *bad = one.toString();
      *ok = false;
      out += '?';
    }
    i += len - 1;
  }
  return out;
}

}  // namespace

QString FromCp1250(std::string_view bytes) {
  QStringDecoder decoder(kCodecName);
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::optional<std::string> ToCp1250Exact(const QString& text, QString* bad) {
  QStringEncoder encoder(kCodecName);
  const QByteArray bytes = encoder.encode(text);
  if (!encoder.hasError() && bytes.size() == text.size()) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  bool ok = false;
  std::string out = EncodeSlowly(text, bad, &ok);
  if (!ok) return std::nullopt;
  return out;
}

std::string ToCp1250(const QString& text) {
  QStringEncoder encoder(kCodecName);
  const QByteArray bytes = encoder.encode(text);
  if (!encoder.hasError() && bytes.size() == text.size()) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  bool ok = false;
  return EncodeSlowly(text, nullptr, &ok);
}

std::string Cp1250ToUtf8(std::string_view bytes) {
  const QByteArray utf8 = FromCp1250(bytes).toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

std::optional<std::string> Utf8ToCp1250(std::string_view utf8, std::string* error) {
  // Stateless: a sequence cut off at the end is an error, not pending input.
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const QString text = decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
  if (decoder.hasError()) {
    if (error) *error = "niepoprawny tekst UTF-8";
    return std::nullopt;
  }
  QString bad;
  auto out = ToCp1250Exact(text, &bad);
  if (!out && error) {
    const QByteArray shown = bad.toUtf8();
    *error = "znak \"" + std::string(shown.constData(), static_cast<std::size_t>(shown.size())) +
             "\" nie istnieje w stronie kodowej Windows-1250";
  }
  return out;
}

}  // namespace tarvek
