/*
 * Converts between a list of named values and a fixed-size byte image, and between that image and
 * hex text. Each TDataRec row from ParameterMap gives a name, address, kind, size and bit.
 * EncodeRow writes the value into the bytes in the layout its kind selects, and DecodeRow reads it
 * back as text. EncodeImage runs every row over a zeroed buffer and emits hex only up to the
 * furthest byte any row wrote. DecodeImage turns hex into bytes and decodes each row whose address
 * lies inside the text. Unknown kinds are skipped and reported to the optional sink.
 */
#include "config/image_codec.h"

#include <algorithm>

#include "config/conversion_error.h"
#include "text/hex.h"

namespace tarvek {

namespace {

// Uppercase digits, so the hex that kinds 10, 15, 16 and 17 produce always uses A to F.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Byte access that tolerates rows reaching past the buffer: reads there give
// 0 and writes are dropped, so no row can touch memory outside the image.
class ImageReader {
 public:
  explicit ImageReader(const ImageBuffer& buffer) : buffer_(buffer) {}
  std::uint8_t Get(std::size_t address) const {
    return address < buffer_.size() ? buffer_[address] : 0;
  }
  std::uint16_t GetWord(std::size_t address) const {
    // Little-endian: the low byte sits at the address. For example, bytes 0x34 then 0x12 read as
    // 0x1234.
    return static_cast<std::uint16_t>(Get(address) | Get(address + 1) << 8);
  }

 private:
  const ImageBuffer& buffer_;
};

// Keeps its own mutable reference to the same buffer the reader base sees, so a Get after a Put
// returns the new byte.
class ImageWriter : public ImageReader {
 public:
  explicit ImageWriter(ImageBuffer& buffer) : ImageReader(buffer), buffer_(buffer) {}
  void Put(std::size_t address, std::uint8_t value) {
    if (address < buffer_.size()) buffer_[address] = value;
  }
  // Only the low 16 bits of value are stored; the byte casts drop anything higher.
  void PutWord(std::size_t address, std::uint64_t value) {
    Put(address, static_cast<std::uint8_t>(value));
    Put(address + 1, static_cast<std::uint8_t>(value >> 8));
  }

 private:
  ImageBuffer& buffer_;
};

// The bits a field of `size` bits covers, before shifting.
std::uint64_t FieldMask(unsigned size) {
  // Guards sizes of 64 and above, where shifting 1 by the size would be undefined. For example,
  // size 3 gives 0b111.
  return size >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1;
}

// A bit position of 64 or more gives 0 instead of an undefined shift.
std::uint64_t ShiftLeft(std::uint64_t value, unsigned bit) { return bit >= 64 ? 0 : value << bit; }
std::uint64_t ShiftRight(std::uint64_t value, unsigned bit) { return bit >= 64 ? 0 : value >> bit; }

// Trim as the file and image texts need it: every character up to the blank.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Decimal text of a trimmed field, 0 when it holds no number.
std::int64_t DecimalOrZero(std::string_view text) {
  std::int64_t value = 0;
  // Bytes up to and including space are trimmed, NUL among them, so a field padded with zero bytes
  // reads as its digits.
  return ParseDecimal(Trim(text), value) ? value : 0;
}

// Hexadecimal text of a trimmed field, 0 when it holds no number; wraps at 64 bits.
std::int64_t HexOrZero(std::string_view text) {
  text = Trim(text);
  // The check comes before the loop, so a single non-hex character gives 0 rather than a partial
  // value. More than 16 digits keep only the last 16.
  if (text.empty() || !IsHexText(text)) return 0;
  std::uint64_t value = 0;
  for (char c : text) value = value << 4 | static_cast<unsigned>(HexDigitValue(c));
  return static_cast<std::int64_t>(value);
}

std::string TwoDigits(std::int64_t value) {
  std::string text = std::to_string(value);
  // Only pads short numbers: 5 gives "05" and 123 stays "123".
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
}

// Part of a days:hours:minutes text; an empty part counts as 0.
std::int64_t DurationPart(std::string_view part, const std::string& whole) {
  if (part.empty()) return 0;
  std::int64_t value = 0;
  // The error carries the whole duration text, not just the failing part.
  if (!ParseDecimal(part, value)) throw ConversionError(whole);
  return value;
}

std::string FieldText(const ImageReader& image, std::size_t address, std::size_t size) {
  std::string text(size, '\0');
  // Bytes past the buffer read as 0, so the string always has exactly size characters, NULs
  // included.
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(image.Get(address + i));
  return text;
}

void PutText(ImageWriter& image, std::size_t address, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) image.Put(address + i, static_cast<std::uint8_t>(text[i]));
}

// Kinds 0 to 17 except 11 are the ones both EncodeRow and DecodeRow handle. The public entry
// points filter out all other kinds before either switch runs.
bool IsKnownKind(std::uint8_t kind) { return kind <= 17 && kind != 11; }

// Stores one row; returns the number of bytes the row wrote from its address.
std::size_t EncodeRow(ImageWriter& image, const ValueList& values, const TDataRec& row) {
  const std::size_t at = row.Address;
  // The value is read lazily, so a kind parses an integer only when it needs one and reads text
  // only when it needs text.
  auto integer = [&] { return values.ReadInteger(row.Name, 0); };
  auto text = [&] { return values.ReadText(row.Name); };
  switch (row.Kind) {
    case 0: {
      // Sets or clears a single bit and leaves the others alone. For example, with Bit 3 an odd
      // value sets 0x08 and an even value clears it. A Bit of 8 or more writes nothing.
      if (row.Bit < 8) {
        const auto bit = static_cast<std::uint8_t>(1u << row.Bit);
        const std::uint8_t old = image.Get(at);
        image.Put(at, (integer() & 1) ? (old | bit) : (old & ~bit));
      } else {
        integer();  // still a number, or the encoding fails as for any integer kind
      }
      return 1;
    }
    case 1:
    case 12: {
      const std::uint64_t value = static_cast<std::uint64_t>(integer());
      // Size 0 stores nothing but has still read the value, and it still counts one byte toward
      // EncodeImage's used length.
      if (row.Size == 0) return 1;
      const std::uint64_t mask = FieldMask(row.Size);
      const std::uint64_t old = image.Get(at);
      // A read-modify-write of one byte. With Bit 2, Size 3 and value 5, the mask is 0b111 and the
      // byte gets 0b10100 after bits 2 to 4 are cleared. Bits shifted past 7 are lost in the cast.
      image.Put(at, static_cast<std::uint8_t>(ShiftLeft(value & mask, row.Bit) |
                                              (old & ~ShiftLeft(mask, row.Bit))));
      return 1;
    }
    case 2:
      image.Put(at, static_cast<std::uint8_t>(integer()));
      return 1;
    case 3:
      image.PutWord(at, static_cast<std::uint64_t>(integer()));
      return 2;
    case 4:
      // Stored as one less than the value, and DecodeRow adds the one back. For example, 1 is
      // stored as 0, and a value of 0 wraps to 0xFFFF.
      image.PutWord(at, static_cast<std::uint64_t>(integer()) - 1);
      return 2;
    case 5:
    case 6: {
      std::string value = text();
      // The text is padded with the low byte of Bit and cut to Size. For example, Size 6, Bit 32
      // and "AB" store "AB" followed by four spaces. For kind 6, an empty value becomes four
      // spaces, which DecodeRow turns back into empty.
      if (row.Kind == 6 && value.empty()) value = "    ";
      value.append(row.Size, static_cast<char>(row.Bit & 0xFF));
      PutText(image, at, std::string_view(value).substr(0, row.Size));
      return row.Size;
    }
    case 7: {
      std::string value = text();
      // The length byte counts against the field; a longer text would run
      // into the next field, so it is cut to what the field holds.
      const std::size_t capacity = row.Size > 0 ? std::min<std::size_t>(row.Size - 1u, 255) : 0;
      if (value.size() > capacity) value.resize(capacity);
      // The length byte comes first, then the text. The return is 1 plus the text length, so a
      // short text reports fewer bytes than Size.
      image.Put(at, static_cast<std::uint8_t>(value.size()));
      PutText(image, at + 1, value);
      return 1 + value.size();
    }
    case 8: {
      // Kinds 8 and 9 share one word. Kind 8 sets the multiple of 60 and keeps the remainder
      // already there; kind 9 keeps the multiple and adds its value unchecked. For example, word
      // 125 with kind 9 value 7 gives 127, and kind 8 value 3 then gives 187.
      const std::uint64_t old = image.GetWord(at);
      image.PutWord(at, static_cast<std::uint64_t>(integer()) * 60 + old % 60);
      return 2;
    }
    case 9: {
      const std::uint64_t old = image.GetWord(at);
      image.PutWord(at, old / 60 * 60 + static_cast<std::uint64_t>(integer()));
      return 2;
    }
    case 10: {
      // Width is Size rounded up to an even number, so Size 5 gives 6 characters packed into 3
      // bytes. Each byte holds two characters as their distance from '0', high nibble first, so
      // "12" gives 0x12.
      const std::size_t width = (row.Size + 1u) / 2 * 2;
      std::string value = text();
      value.append(width, static_cast<char>(row.Bit & 0xFF));
      for (std::size_t i = 0; i < width; i += 2) {
        const int hi = static_cast<unsigned char>(value[i]) - '0';
        const int lo = static_cast<unsigned char>(value[i + 1]) - '0';
        image.Put(at + i / 2, static_cast<std::uint8_t>(hi * 16 + lo));
      }
      return width / 2;
    }
    case 13: {
      std::string digits = std::to_string(integer());
      if (digits.size() < row.Size) digits.insert(0, row.Size - digits.size(), '0');
      // Zero-padded up to Size, then only the rightmost Size characters are kept. So 7 with Size 3
      // stores "007", and 12345 with Size 3 stores "345".
      PutText(image, at, std::string_view(digits).substr(digits.size() - row.Size));
      return row.Size;
    }
    case 14: {
      const auto address = static_cast<std::uint32_t>(integer());
      std::string dotted;
      for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned octet = (address >> shift) & 0xFF;
        dotted += static_cast<char>('0' + octet / 100);
        dotted += static_cast<char>('0' + octet / 10 % 10);
        dotted += static_cast<char>('0' + octet % 10);
        if (shift > 0) dotted += '.';
      }
      PutText(image, at, dotted);
      return 15;
    }
    case 15: {
      std::uint64_t value = static_cast<std::uint64_t>(integer());
      std::string digits;
      do {
        // Digits are built from the least significant end. Padding and then substr(0, Size) keep
        // the leftmost Size digits, so 0x1234 with Size 2 stores "12".
        digits.insert(digits.begin(), kHexDigits[value & 0x0F]);
        value >>= 4;
      } while (value != 0);
      if (digits.size() < row.Size) digits.insert(0, row.Size - digits.size(), '0');
      PutText(image, at, std::string_view(digits).substr(0, row.Size));
      return row.Size;
    }
    case 16: {
      const std::string value = text();
      const std::size_t len = value.size();
      const std::string_view v(value);
      // The text is split from the right: the last two characters, the two ending before len-3,
      // and everything before len-6. For example, "1:02:03" gives days "1", hours "02" and minutes
      // "03", so w = (1*24+2)*60+3 = 1563. A short text such as "45" leaves days and hours empty,
      // which count as 0.
      const std::string_view minutes = v.substr(len >= 2 ? len - 2 : 0);
      const std::size_t hours_begin = len >= 5 ? len - 5 : 0;
      const std::size_t hours_end = len >= 3 ? len - 3 : 0;
      const std::string_view hours = v.substr(hours_begin, hours_end - hours_begin);
      const std::string_view days = v.substr(0, len >= 6 ? len - 6 : 0);
      const std::uint64_t w =
          static_cast<std::uint64_t>((DurationPart(days, value) * 24 + DurationPart(hours, value)) * 60 +
                                     DurationPart(minutes, value)) &
          0xFFFF;
      // The word is written as four hex characters with its bytes swapped. For example, 1563 is
      // 0x061B and is written as "1B06".
      const std::uint64_t swapped = (w & 0xFF) << 8 | w >> 8;
      const char out[4] = {kHexDigits[swapped >> 12 & 0xF], kHexDigits[swapped >> 8 & 0xF],
                           kHexDigits[swapped >> 4 & 0xF], kHexDigits[swapped & 0xF]};
      PutText(image, at, std::string_view(out, 4));
      return 4;
    }
    case 17: {
      std::string value = text();
      // Non-hex text is rejected. Shorter text is zero-padded on the left to 2*Size, and a longer
      // odd-length text gets one leading zero. Only the first Size pairs are stored, so "ABC" with
      // Size 1 stores 0x0A.
      if (!IsHexText(value)) throw ConversionError(value);
      const std::size_t width = 2u * row.Size;
      if (value.size() < width) {
        value.insert(0, width - value.size(), '0');
      } else if (value.size() % 2 != 0) {
        value.insert(0, 1, '0');
      }
      for (std::size_t i = 0; i < row.Size; ++i) {
        image.Put(at + i, static_cast<std::uint8_t>(HexDigitValue(value[2 * i]) << 4 |
                                                   HexDigitValue(value[2 * i + 1])));
      }
      return row.Size;
    }
    // Not reached through EncodeParameter, which rejects unknown kinds first.
    default:
      return 0;
  }
}

std::string DecodeRow(const ImageReader& image, const TDataRec& row) {
  const std::size_t at = row.Address;
  switch (row.Kind) {
    case 0:
      return std::to_string(ShiftRight(image.Get(at), row.Bit) & 1);
    case 1:
    case 12:
      return std::to_string(ShiftRight(image.Get(at), row.Bit) & FieldMask(row.Size));
    case 2:
      return std::to_string(image.Get(at));
    case 3:
      return std::to_string(image.GetWord(at));
    case 4:
      // The inverse of kind 4's minus one. A stored 0xFFFF reads as 65536.
      return std::to_string(image.GetWord(at) + 1);
    case 5:
      return FieldText(image, at, row.Size);
    case 6: {
      std::string value = FieldText(image, at, row.Size);
      return value == "    " ? std::string() : value;
    }
    case 7:
      // Reads as many bytes as the length byte says, even past Size.
      return FieldText(image, at + 1, image.Get(at));
    case 8:
      return std::to_string(image.GetWord(at) / 60);
    case 9:
      return std::to_string(image.GetWord(at) % 60);
    case 10: {
      std::string digits;
      for (std::size_t i = 0; i < (row.Size + 1u) / 2; ++i) {
        const std::uint8_t b = image.Get(at + i);
        digits += kHexDigits[b >> 4];
        digits += kHexDigits[b & 0x0F];
      }
      return digits;
    }
    case 13:
      // Empty or non-numeric fields read as 0 instead of failing.
      return std::to_string(DecimalOrZero(FieldText(image, at, row.Size)));
    case 14: {
      const std::string dotted = FieldText(image, at, 15);
      // Combined as (a << 24) | (b << 16) | (c << 8) | d in 32 bits, so a
      // group above 255 spills into the octet above it.
      std::uint32_t address = 0;
      for (std::size_t group = 0; group < 4; ++group) {
        const auto octet =
            static_cast<std::uint32_t>(DecimalOrZero(std::string_view(dotted).substr(group * 4, 3)));
        address |= octet << (24 - 8 * group);
      }
      // Cast to signed, so any address whose first group is 128 or more prints as a negative
      // number.
      return std::to_string(static_cast<std::int32_t>(address));
    }
    case 15:
      return std::to_string(HexOrZero(FieldText(image, at, row.Size)));
    case 16: {
      // Undoes kind 16: "1B06" becomes 0x1B06, then 0x061B, which is 1563, which prints as
      // "01:02:03".
      std::uint64_t swapped = static_cast<std::uint64_t>(HexOrZero(FieldText(image, at, 4)));
      const std::uint64_t w = (swapped & 0xFF) << 8 | (swapped >> 8 & 0xFF);
      return TwoDigits(static_cast<std::int64_t>(w / 1440)) + ":" +
             TwoDigits(static_cast<std::int64_t>(w % 1440 / 60)) + ":" +
             TwoDigits(static_cast<std::int64_t>(w % 60));
    }
    case 17: {
      std::string digits;
      for (std::size_t i = 0; i < row.Size; ++i) {
        const std::uint8_t b = image.Get(at + i);
        digits += kHexDigits[b >> 4];
        digits += kHexDigits[b & 0x0F];
      }
      return digits;
    }
    default:
      return {};
  }
}

// Sends the message once for each unknown row. With no sink, the row is skipped silently.
void Report(const CodecMessageSink& sink) {
  if (sink) sink(std::string(kNotImplementedMessage));
}

}  // namespace

std::size_t EncodeParameter(ImageBuffer& buffer, const ValueList& values, const TDataRec& row,
                            const CodecMessageSink& sink) {
  // An unknown kind writes nothing and returns 0, so EncodeImage leaves its used length unchanged.
  if (!IsKnownKind(row.Kind)) {
    Report(sink);
    return 0;
  }
  ImageWriter image(buffer);
  return EncodeRow(image, values, row);
}

std::string EncodeImage(const ValueList& values, const CodecMessageSink& sink) {
  ImageBuffer buffer{};
  std::size_t used = 0;
  for (const TDataRec& row : ParameterMap()) {
    const std::size_t written = EncodeParameter(buffer, values, row, sink);
    // The used length is the furthest byte any row reached, clamped to the buffer. For example, a
    // kind-14 row at address 100 extends the output to at least 115 bytes. A row cut off at the
    // buffer end counts only up to the buffer size.
    if (written > 0) used = std::max(used, std::min<std::size_t>(row.Address + written, buffer.size()));
  }
  return BytesToImageText(std::span<const std::uint8_t>(buffer.data(), used));
}

void DecodeParameter(const ImageBuffer& buffer, ValueList& values, const TDataRec& row,
                     const CodecMessageSink& sink) {
  if (!IsKnownKind(row.Kind)) {
    Report(sink);
    return;
  }
  const ImageReader image(buffer);
  values.AddText(row.Name, DecodeRow(image, row));
}

void DecodeImage(std::string_view imageText, ValueList& values, const CodecMessageSink& sink) {
  ImageBuffer buffer{};
  const std::size_t count = ImageTextToBytes(imageText, buffer);
  for (const TDataRec& row : ParameterMap()) {
    // A row that starts inside the text is decoded even if it runs past the end. Its missing bytes
    // come from the zeroed buffer and read as 0.
    if (row.Address < count) DecodeParameter(buffer, values, row, sink);
  }
}

std::size_t ImageTextToBytes(std::string_view text, ImageBuffer& buffer) {
  // Returns the number of bytes the text holds, not the number converted, so it can exceed the
  // buffer size. A trailing odd character is ignored, and an invalid hex pair becomes 0.
  const std::size_t count = text.size() / 2;
  const std::size_t converted = std::min(count, buffer.size());
  for (std::size_t i = 0; i < converted; ++i) {
    const int hi = HexDigitValue(text[2 * i]);
    const int lo = HexDigitValue(text[2 * i + 1]);
    buffer[i] = (hi < 0 || lo < 0) ? 0 : static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return count;
}

std::string BytesToImageText(std::span<const std::uint8_t> bytes) { return BytesToHex(bytes); }

}  // namespace tarvek
