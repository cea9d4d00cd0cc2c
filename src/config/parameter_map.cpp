/*
 * Holds the fixed table of the transmitted parameters, one row per parameter giving its name, a
 * kind number, an address, a bit position or fill value and a size, together with the item lists
 * for the input reactions and the communication mode. Callers walk the rows in table order through
 * ParameterMap, or look one up by name with FindParameterByName, on which IsItemCodeParameter
 * builds. Several rows share one address and differ only in the bit column, such as cmAPNProto1
 * and cmAPNProto2 at 0x0035 with bits 0 and 1. Text rows laid out back to back step by their size:
 * edStacja1 sits at 0x0048 with 20 bytes, so edStacja2 starts at 0x005C.
 */
#include "config/parameter_map.h"

#include "config/name_compare.h"

namespace tarvek {

namespace {

// Name, kind, address, bit (or fill character), size; the comment is the row index.
constexpr TDataRec kRows[] = {
    {"cmWeRR1", 12, 0x0000, 0, 5},  // 0
    {"cmWeRR2", 12, 0x0001, 0, 5},  // 1
    {"cmWeRR3", 12, 0x0002, 0, 5},  // 2
    {"cmWeRR4", 12, 0x0003, 0, 5},  // 3
    {"cmWeRR5", 12, 0x0004, 0, 5},  // 4
    {"cmWeRR6", 12, 0x0005, 0, 5},  // 5
    {"cmWeRR7", 12, 0x0006, 0, 5},  // 6
    {"cmWeRR8", 12, 0x0007, 0, 5},  // 7
    {"cmWeTyp1", 1, 0x0000, 6, 2},  // 8
    {"cmWeTyp2", 1, 0x0001, 6, 2},  // 9
    {"cmWeTyp3", 1, 0x0002, 6, 2},  // 10
    {"cmWeTyp4", 1, 0x0003, 6, 2},  // 11
    {"cmWeTyp5", 1, 0x0004, 6, 2},  // 12
    {"cmWeTyp6", 1, 0x0005, 6, 2},  // 13
    {"cmWeTyp7", 1, 0x0006, 6, 2},  // 14
    {"cmWeTyp8", 1, 0x0007, 6, 2},  // 15
    {"edOpRapZas", 2, 0x0008, 0, 0},  // 16
    {"cmSBOpis1", 2, 0x0010, 0, 0},  // 17
    {"cmSBOpis2", 2, 0x0011, 0, 0},  // 18
    {"cmSBOpis3", 2, 0x0012, 0, 0},  // 19
    {"cmSBOpis4", 2, 0x0013, 0, 0},  // 20
    {"cmSBOpis5", 2, 0x0014, 0, 0},  // 21
    {"cmSBOpis6", 2, 0x0015, 0, 0},  // 22
    {"cmSBOpis7", 2, 0x0016, 0, 0},  // 23
    {"cmSBOpis8", 2, 0x0017, 0, 0},  // 24
    {"cmSBOpis9", 2, 0x0018, 0, 0},  // 25
    {"cmSBOpis10", 2, 0x0019, 0, 0},  // 26
    {"cmSBOpis11", 2, 0x001A, 0, 0},  // 27
    {"cmSBOpis12", 2, 0x001B, 0, 0},  // 28
    {"cmSBOpis13", 2, 0x001C, 0, 0},  // 29
    {"cmSBOpis14", 2, 0x001D, 0, 0},  // 30
    {"cmSBOpis15", 2, 0x001E, 0, 0},  // 31
    {"cmSBOpis16", 2, 0x001F, 0, 0},  // 32
    {"cmSBOpis17", 2, 0x0020, 0, 0},  // 33
    {"cmSBOpis18", 2, 0x0021, 0, 0},  // 34
    {"cmSBOpis19", 2, 0x0022, 0, 0},  // 35
    {"cmSBOpis20", 2, 0x0023, 0, 0},  // 36
    {"cmSBOpis21", 2, 0x0024, 0, 0},  // 37
    {"cmSBOpis22", 2, 0x0025, 0, 0},  // 38
    {"cmSBOpis23", 2, 0x0026, 0, 0},  // 39
    {"cmSBOpis24", 2, 0x0027, 0, 0},  // 40
    {"cmSBOpis25", 2, 0x0028, 0, 0},  // 41
    {"cmSBOpis26", 2, 0x0029, 0, 0},  // 42
    {"cmSBOpis27", 2, 0x002A, 0, 0},  // 43
    {"cmSBOpis28", 2, 0x002B, 0, 0},  // 44
    {"cmSBOpis29", 2, 0x002C, 0, 0},  // 45
    {"cmSBOpis30", 2, 0x002D, 0, 0},  // 46
    {"cmSBOpis31", 2, 0x002E, 0, 0},  // 47
    {"cmSBOpis32", 2, 0x002F, 0, 0},  // 48
    {"cmSBOpis33", 2, 0x0030, 0, 0},  // 49
    {"cmSBOpis34", 2, 0x0031, 0, 0},  // 50
    {"cmSBOpis35", 2, 0x0032, 0, 0},  // 51
    {"cmSBOpis36", 2, 0x0033, 0, 0},  // 52
    {"cbUzyjAPN2", 2, 0x0034, 0, 1},  // 53
    {"cmAPNProto1", 0, 0x0035, 0, 0},  // 54
    {"cmAPNProto2", 0, 0x0035, 1, 0},  // 55
    {"cbUseCipher1", 0, 0x0036, 0, 0},  // 56
    {"cbUseCipher2", 0, 0x0036, 1, 0},  // 57
    {"rbAccessSrv", 1, 0x0037, 0, 4},  // 58
    {"rbAccessCln", 1, 0x0037, 4, 4},  // 59
    {"edStacja1", 7, 0x0048, 0, 20},  // 60
    {"edStacja2", 7, 0x005C, 0, 20},  // 61
    {"edStacja3", 7, 0x0070, 0, 20},  // 62
    {"edStacja4", 7, 0x0084, 0, 20},  // 63
    {"edStacja5", 7, 0x0098, 0, 20},  // 64
    {"edStacja6", 7, 0x00AC, 0, 20},  // 65
    {"edStacja7", 7, 0x00C0, 0, 20},  // 66
    {"edStacja8", 7, 0x00D4, 0, 20},  // 67
    {"edStacja9", 7, 0x00E8, 0, 20},  // 68
    {"edStacja10", 7, 0x00FC, 0, 20},  // 69
    {"edStacja11", 7, 0x0110, 0, 20},  // 70
    {"edStacja12", 7, 0x0124, 0, 20},  // 71
    {"edStacja13", 7, 0x0138, 0, 20},  // 72
    {"edStacja14", 7, 0x014C, 0, 20},  // 73
    {"edStacja15", 7, 0x0160, 0, 20},  // 74
    {"edStacja16", 7, 0x0174, 0, 20},  // 75
    {"edStacja17", 7, 0x0188, 0, 20},  // 76
    {"edStacja18", 7, 0x019C, 0, 20},  // 77
    {"edStacja19", 7, 0x01B0, 0, 20},  // 78
    {"edStacja20", 7, 0x01C4, 0, 20},  // 79
    {"edStacja21", 7, 0x01D8, 0, 20},  // 80
    {"edStacja22", 7, 0x01EC, 0, 20},  // 81
    {"edStacja23", 7, 0x0200, 0, 20},  // 82
    {"edStacja24", 7, 0x0214, 0, 20},  // 83
    {"edStacja25", 7, 0x0228, 0, 20},  // 84
    {"edStacja26", 7, 0x023C, 0, 20},  // 85
    {"edStacja27", 7, 0x0250, 0, 20},  // 86
    {"edStacja28", 7, 0x0264, 0, 20},  // 87
    {"edStacja29", 7, 0x0278, 0, 20},  // 88
    {"edStacja30", 7, 0x028C, 0, 20},  // 89
    {"edStacja31", 7, 0x02A0, 0, 20},  // 90
    {"edStacja32", 7, 0x02B4, 0, 20},  // 91
    {"edStacja33", 7, 0x02C8, 0, 20},  // 92
    {"edStacja34", 7, 0x02DC, 0, 20},  // 93
    {"edStacja35", 7, 0x02F0, 0, 20},  // 94
    {"edStacja36", 7, 0x0304, 0, 20},  // 95
    {"edNazwaAPN1", 7, 0x0318, 0, 101},  // 96
    {"edNazwaAPN2", 7, 0x037D, 0, 101},  // 97
    {"edUzytkownikAPN1", 7, 0x03E2, 0, 51},  // 98
    {"edUzytkownikAPN2", 7, 0x0415, 0, 51},  // 99
    {"edHasloAPN1", 7, 0x0448, 0, 51},  // 100
    {"edHasloAPN2", 7, 0x047B, 0, 51},  // 101
    {"edKonto", 7, 0x04AE, 0, 15},  // 102
    {"edCipherKey", 17, 0x04BD, 0, 16},  // 103
    {"edWeWyz1", 2, 0x04CD, 0, 0},  // 104
    {"edWeWyz2", 2, 0x04CE, 0, 0},  // 105
    {"edWeWyz3", 2, 0x04CF, 0, 0},  // 106
    {"edWeWyz4", 2, 0x04D0, 0, 0},  // 107
    {"edWeWyz5", 2, 0x04D1, 0, 0},  // 108
    {"edWeWyz6", 2, 0x04D2, 0, 0},  // 109
    {"edWeWyz7", 2, 0x04D3, 0, 0},  // 110
    {"edWeWyz8", 2, 0x04D4, 0, 0},  // 111
    {"edHBIlPow", 2, 0x04D5, 0, 0},  // 112
    {"cmRodzPow", 1, 0x04D6, 0, 3},  // 113
    {"cmDlugoscCLIP", 1, 0x04D6, 3, 2},  // 114
    {"cbTestOnRing", 1, 0x04D6, 5, 1},  // 115
    {"cmRodzPowGPRS", 1, 0x04D6, 6, 2},  // 116
    {"edResetIlWyzw", 2, 0x04D7, 0, 0},  // 117
    {"edWePob1", 2, 0x04D8, 0, 0},  // 118
    {"edWePob2", 2, 0x04D9, 0, 0},  // 119
    {"edWePob3", 2, 0x04DA, 0, 0},  // 120
    {"edWePob4", 2, 0x04DB, 0, 0},  // 121
    {"edWePob5", 2, 0x04DC, 0, 0},  // 122
    {"edWePob6", 2, 0x04DD, 0, 0},  // 123
    {"edWePob7", 2, 0x04DE, 0, 0},  // 124
    {"edWePob8", 2, 0x04DF, 0, 0},  // 125
    {"edCzestSMS", 2, 0x04E0, 0, 0},  // 126
    {"cmWyMonoBi1", 0, 0x04E1, 0, 0},  // 127
    {"cmWyMonoBi2", 0, 0x04E1, 1, 0},  // 128
    {"cmWyMonoBi3", 0, 0x04E1, 2, 0},  // 129
    {"cmWyMonoBi4", 0, 0x04E1, 3, 0},  // 130
    {"cbSN", 0, 0x04E1, 6, 0},  // 131
    {"edWyCzas1", 3, 0x04E2, 0, 0},  // 132
    {"edWyCzas2", 3, 0x04E4, 0, 0},  // 133
    {"edWyCzas3", 3, 0x04E6, 0, 0},  // 134
    {"edWyCzas4", 3, 0x04E8, 0, 0},  // 135
    {"edHBGodz", 8, 0x04EA, 0, 0},  // 136
    {"edHBMin", 9, 0x04EA, 0, 0},  // 137
    {"edHBGodzGPRS", 8, 0x04EC, 0, 0},  // 138
    {"edHBMinGPRS", 9, 0x04EC, 0, 0},  // 139
    {"edMaxSMS", 2, 0x04EE, 0, 0},  // 140
    {"rgTrybKom", 12, 0x04EF, 0, 2},  // 141
    {"cbMSISDN", 0, 0x04F0, 0, 1},  // 142
    {"cbRoaming", 0, 0x04F0, 1, 1},  // 143
    {"edIntGPRS", 2, 0x04F1, 0, 1},  // 144
    {"edPIN", 5, 0x04F6, 48, 4},  // 145
    {"edSMSCenter", 7, 0x04FA, 0, 20},  // 146
    {"edLocalPort", 13, 0x050E, 0, 5},  // 147
    {"edRemotePort1", 13, 0x0513, 0, 5},  // 148
    {"edRemotePort2", 13, 0x0518, 0, 5},  // 149
    {"edUser1Port", 13, 0x051D, 0, 5},  // 150
    {"edRemoteIP1", 14, 0x0527, 0, 15},  // 151
    {"edRemoteIP2", 14, 0x0536, 0, 15},  // 152
    {"edUser1IP", 14, 0x0545, 0, 15},  // 153
    {"edUser2IP", 14, 0x0554, 0, 15},  // 154
    {"edSBKod8", 7, 0x0563, 0, 161},  // 155
    {"edSBKodLong4", 7, 0x0604, 0, 161},  // 156
    {"edSBKodLong5", 7, 0x06A5, 0, 161},  // 157
    {"edSBLongWeA1", 7, 0x0746, 0, 161},  // 158
    {"edSBLongWeA2", 7, 0x07E7, 0, 161},  // 159
    {"edSBLongWeA3", 7, 0x0888, 0, 161},  // 160
    {"edSBLongWeA4", 7, 0x0929, 0, 161},  // 161
    {"edSBLongWeA5", 7, 0x09CA, 0, 161},  // 162
    {"edSBLongWeA6", 7, 0x0A6B, 0, 161},  // 163
    {"edSBLongWeA7", 7, 0x0B0C, 0, 161},  // 164
    {"edSBLongWeA8", 7, 0x0BAD, 0, 161},  // 165
    {"edSBLongWeP1", 7, 0x0C4E, 0, 161},  // 166
    {"edSBLongWeP2", 7, 0x0CEF, 0, 161},  // 167
    {"edSBLongWeP3", 7, 0x0D90, 0, 161},  // 168
    {"edSBLongWeP4", 7, 0x0E31, 0, 161},  // 169
    {"edSBLongWeP5", 7, 0x0ED2, 0, 161},  // 170
    {"edSBLongWeP6", 7, 0x0F73, 0, 161},  // 171
    {"edSBLongWeP7", 7, 0x1014, 0, 161},  // 172
    {"edSBLongWeP8", 7, 0x10B5, 0, 161},  // 173
    {"edSBBrak230", 7, 0x1156, 0, 161},  // 174
    {"edSBPowrot230", 7, 0x11F7, 0, 161},  // 175
    {"edWeOpis1", 7, 0x1298, 0, 20},  // 176
    {"edWeOpis2", 7, 0x12AC, 0, 20},  // 177
    {"edWeOpis3", 7, 0x12C0, 0, 20},  // 178
    {"edWeOpis4", 7, 0x12D4, 0, 20},  // 179
    {"edWeOpis5", 7, 0x12E8, 0, 20},  // 180
    {"edWeOpis6", 7, 0x12FC, 0, 20},  // 181
    {"edWeOpis7", 7, 0x1310, 0, 20},  // 182
    {"edWeOpis8", 7, 0x1324, 0, 20},  // 183
    {"edSBNazwa1", 7, 0x1338, 0, 20},  // 184
    {"edSBNazwa2", 7, 0x134C, 0, 20},  // 185
    {"edSBNazwa3", 7, 0x1360, 0, 20},  // 186
    {"edSBNazwa4", 7, 0x1374, 0, 20},  // 187
    {"edSBNazwa5", 7, 0x1388, 0, 20},  // 188
    {"edSBNazwa6", 7, 0x139C, 0, 20},  // 189
    {"edSBNazwa7", 7, 0x13B0, 0, 20},  // 190
    {"edSBNazwa8", 7, 0x13C4, 0, 20},  // 191
    {"edSBNazwa9", 7, 0x13D8, 0, 20},  // 192
    {"edSBNazwa10", 7, 0x13EC, 0, 20},  // 193
    {"edSBNazwa11", 7, 0x1400, 0, 20},  // 194
    {"edSBNazwa12", 7, 0x1414, 0, 20},  // 195
    {"edSBNazwa13", 7, 0x1428, 0, 20},  // 196
    {"edSBNazwa14", 7, 0x143C, 0, 20},  // 197
    {"edSBNazwa15", 7, 0x1450, 0, 20},  // 198
    {"edSBNazwa16", 7, 0x1464, 0, 20},  // 199
    {"edSBNazwa17", 7, 0x1478, 0, 20},  // 200
    {"edSBNazwa18", 7, 0x148C, 0, 20},  // 201
    {"edSBNazwa19", 7, 0x14A0, 0, 20},  // 202
    {"edSBNazwa20", 7, 0x14B4, 0, 20},  // 203
    {"edSBNazwa21", 7, 0x14C8, 0, 20},  // 204
    {"edSBNazwa22", 7, 0x14DC, 0, 20},  // 205
    {"edSBNazwa23", 7, 0x14F0, 0, 20},  // 206
    {"edSBNazwa24", 7, 0x1504, 0, 20},  // 207
    {"edSBNazwa25", 7, 0x1518, 0, 20},  // 208
    {"edSBNazwa26", 7, 0x152C, 0, 20},  // 209
    {"edSBNazwa27", 7, 0x1540, 0, 20},  // 210
    {"edSBNazwa28", 7, 0x1554, 0, 20},  // 211
    {"edSBNazwa29", 7, 0x1568, 0, 20},  // 212
    {"edSBNazwa30", 7, 0x157C, 0, 20},  // 213
    {"edSBNazwa31", 7, 0x1590, 0, 20},  // 214
    {"edSBNazwa32", 7, 0x15A4, 0, 20},  // 215
    {"edSBNazwa33", 7, 0x15B8, 0, 20},  // 216
    {"edSBNazwa34", 7, 0x15CC, 0, 20},  // 217
    {"edSBNazwa35", 7, 0x15E0, 0, 20},  // 218
    {"edSBNazwa36", 7, 0x15F4, 0, 20},  // 219
    {"edNrTech", 7, 0x1608, 0, 20},  // 220
};

// The table has 221 rows, indexed 0 to 220 in the trailing comments, and must match
// kParameterCount exactly, so adding or dropping a row without changing the count stops the build.
// Describe in the display code depends on the same count: it throws on first use unless every row
// here has exactly one caption row.
static_assert(std::size(kRows) == kParameterCount);

// Codes 0 to 4 are the CLIP/SMS kinds alone, held in the low three bits with both GPRS bits clear.
// In CLIP/SMS mode the opener re-lists each input's reaction against this list, so a loaded GPRS
// code such as 16 finds no match and becomes 0, "Brak", while codes 1 to 4 keep their value.
constexpr TCodeItem kClipSmsReactions[] = {
    {"Brak", 0}, {"CLIP", 1}, {"CLIP+SMS", 2}, {"CLIP/SMS", 3}, {"SMS", 4},
};

// Each code sets bit 4 (16 to 20), bit 3 (9 to 12) or neither (1 to 4), and keeps the CLIP/SMS
// kind in bits 0 to 2; for example 18 is 0x10 plus 2 and 10 is 0x08 plus 2, and both read as GPRS
// with kind 2. The opener first matches every input's loaded code against this full list and takes
// item 0, code 0, when nothing matches; every code of the CLIP/SMS list also appears here, so
// those reactions keep their value in either mode.
constexpr TCodeItem kGprsReactions[] = {
    {"Brak", 0},
    {"Tylko GPRS", 16},
    {"GPRS/CLIP", 17},
    {"GPRS/CLIP+SMS", 18},
    {"GPRS/CLIP/SMS", 19},
    {"GPRS/SMS", 20},
    {"GPRS+CLIP", 9},
    {"GPRS+CLIP+SMS", 10},
    {"GPRS+CLIP/SMS", 11},
    {"GPRS+SMS", 12},
    {"Tylko CLIP", 1},
    {"Tylko CLIP+SMS", 2},
    {"Tylko CLIP/SMS", 3},
    {"Tylko SMS", 4},
};

// Codes differ from positions: the opener reads rgTrybKom with a default of 2, looks the code up
// here and falls back to position 0 when it is unknown, so a missing and an unknown value both
// open as GPRS, and any mode whose code is not 0 counts as GPRS. A stored 0 opens as CLIP/SMS at
// position 1.
constexpr TCodeItem kCommunicationModes[] = {
    {"GPRS", 2}, {"CLIP/SMS", 0},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run; its order is the row order
// that Describe copies into the display rows.
std::span<const TDataRec> ParameterMap() { return kRows; }

// Returns the first row whose name SameName accepts, or nullptr when none does; the pointer refers
// into the static table and stays valid. Each call scans up to all 221 rows.
const TDataRec* FindParameterByName(std::string_view name) {
  for (const TDataRec& row : kRows) {
    if (SameName(row.Name, name)) return &row;
  }
  return nullptr;
}

bool IsItemCodeParameter(std::string_view name) {
  const TDataRec* row = FindParameterByName(name);
  // True only for a named row of kind 11 or 12; an unknown name gives false. In the table above,
  // the rows of kind 12 are the eight cmWeRR reactions and rgTrybKom, whose lists carry codes that
  // differ from their positions; no row has kind 11.
  return row != nullptr && (row->Kind == 11 || row->Kind == 12);
}

// These three accessors hand out views of the static lists above; the opener chooses between the
// first two by mode and reads the third for rgTrybKom, and the display rows keep the mode list's
// span.
std::span<const TCodeItem> ClipSmsReactionList() { return kClipSmsReactions; }
std::span<const TCodeItem> GprsReactionList() { return kGprsReactions; }
std::span<const TCodeItem> CommunicationModeList() { return kCommunicationModes; }

}  // namespace tarvek
