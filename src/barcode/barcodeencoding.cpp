// SPDX-License-Identifier: GPL-3.0-or-later
#include "barcode/barcodeencoding.h"

#include <array>

namespace {

// EAN/UPC digit codes (ISO/IEC 15420): odd parity L, even parity G, right-hand R.
constexpr std::array<const char*, 10> CodeL = {"0001101", "0011001", "0010011", "0111101",
                                               "0100011", "0110001", "0101111", "0111011",
                                               "0110111", "0001011"};
constexpr std::array<const char*, 10> CodeG = {"0100111", "0110011", "0011011", "0100001",
                                               "0011101", "0111001", "0000101", "0010001",
                                               "0001001", "0010111"};
constexpr std::array<const char*, 10> CodeR = {"1110010", "1100110", "1101100", "1000010",
                                               "1011100", "1001110", "1010000", "1000100",
                                               "1001000", "1110100"};
// Which left-hand digits of an EAN-13 use G, by its first digit.
constexpr std::array<const char*, 10> Parity13 = {"000000", "001011", "001101", "001110", "010011",
                                                  "011001", "011100", "010101", "010110", "011010"};

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

namespace barcode {

QString eanProblemText(EanProblem problem) {
    switch (problem) {
    case EanProblem::Length:
        return QStringLiteral("Codice EAN invalido!..");
    case EanProblem::NotNumeric:
        return QStringLiteral("Inserire caratteri di tipo numerico...");
    case EanProblem::None:
        break;
    }
    return {};
}

EanEncoding encodeEan(const QString& codice) {
    const QString text = trimBlanks(codice);
    if (text.size() != 13 && text.size() != 8)
        return {{}, EanProblem::Length};
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return {{}, EanProblem::NotNumeric};
    }
    const bool ean13 = text.size() == 13;
    const QString parity =
        ean13 ? QString::fromLatin1(Parity13[text[0].unicode() - u'0']) : QStringLiteral("0000");
    const QString digits = ean13 ? text.mid(1) : text;
    const qsizetype half = digits.size() / 2;

    QString modules = QStringLiteral("000101");
    for (qsizetype i = 0; i < half; ++i) {
        const int digit = digits[i].unicode() - u'0';
        modules += QLatin1String(parity[i] == u'0' ? CodeL[digit] : CodeG[digit]);
    }
    modules += QStringLiteral("01010");
    for (qsizetype i = half; i < digits.size(); ++i)
        modules += QLatin1String(CodeR[digits[i].unicode() - u'0']);
    modules += QStringLiteral("101000");
    return {modules, EanProblem::None};
}

namespace {

struct Code39Table {
    std::array<QStringView, 91> patterns{};

    Code39Table() {
        const struct {
            char character;
            const char16_t* pattern;
        } entries[] = {
            {'0', u"11 221"},    {'1', u"21 112"},    {'2', u"12 112"},   {'3', u"22 111"},
            {'4', u"11 212"},    {'5', u"21 211"},    {'6', u"12 211"},   {'7', u"11 122"},
            {'8', u"21 121"},    {'9', u"12 121"},    {'A', u"211 12"},   {'B', u"121 12"},
            {'C', u"221 11"},    {'D', u"112 12"},    {'E', u"212 11"},   {'F', u"122 11"},
            {'G', u"111 22"},    {'H', u"211 21"},    {'I', u"121 21"},   {'J', u"112 21"},
            {'K', u"2111 2"},    {'L', u"1211 2"},    {'M', u"2211 1"},   {'N', u"1121 2"},
            {'O', u"2121 1"},    {'P', u"1221 1"},    {'Q', u"1112 2"},   {'R', u"2112 1"},
            {'S', u"1212 1"},    {'T', u"1122 1"},    {'U', u"2 1112"},   {'V', u"1 2112"},
            {'W', u"2 2111"},    {'X', u"1 1212"},    {'Y', u"2 1211"},   {'Z', u"1 2211"},
            {' ', u"1 2121"},    {'-', u"1 1122"},    {'.', u"2 1121"},   {'$', u"1 1 1 11"},
            {'/', u"1 1 11 1"},  {'+', u"1 11 1 1"},  {'%', u"11 1 1 1"}, {'*', u"1 1221"},
            {'\x01', u"1 1221"}, {'\x02', u"1 1221"},
        };
        for (const auto& entry : entries)
            patterns[static_cast<unsigned char>(entry.character)] = QStringView(entry.pattern);
    }
};

const Code39Table& table() {
    static const Code39Table instance;
    return instance;
}

// The text as Code 39 draws it: upper case, framed by the start and stop characters.
QString framed(const QString& text) {
    return QChar(1) + text.toUpper() + QChar(2);
}

} // namespace

QStringView code39Pattern(int characterCode) {
    if (characterCode < 0 || characterCode > 90)
        characterCode = 0;
    return table().patterns[characterCode];
}

int patternUnits(QStringView pattern) {
    int units = 0;
    for (const QChar c : pattern)
        units += c == u'1' ? 2 : c == u'2' ? 3 : 1;
    return units;
}

int code39Units(const QString& text) {
    if (text.isEmpty())
        return 0;
    int units = 1; // the final light unit
    for (const QChar c : framed(text))
        units += patternUnits(code39Pattern(c.unicode()));
    return units;
}

std::vector<Box> layoutEan(QStringView modules, const QRectF& area) {
    std::vector<Box> boxes;
    if (modules.isEmpty())
        return boxes;
    const double module = area.width() / double(modules.size());
    // Adjacent dark modules make one bar: drawn as separate boxes they would show seams.
    for (qsizetype i = 0; i < modules.size();) {
        if (modules[i] != u'1') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < modules.size() && modules[end] == u'1')
            ++end;
        boxes.push_back({QRectF(area.left() + double(i) * module, area.top(),
                                double(end - i) * module, area.height()),
                         true});
        i = end;
    }
    return boxes;
}

bool code39TooLong(const QString& text) {
    return text.size() > Code39LongestText;
}

QString codeTooLongText(int longest) {
    return QStringLiteral("Codice a barre troppo lungo: al massimo %1 caratteri.").arg(longest);
}

std::vector<Box> layoutCode39(const QString& text, const QRectF& area) {
    if (code39TooLong(text))
        return {};
    std::vector<Box> boxes;
    const int units = code39Units(text);
    if (units == 0)
        return boxes;
    const double unit = area.width() / double(units);
    double x = area.left();
    auto paint = [&](int count, bool dark) {
        boxes.push_back({QRectF(x, area.top(), unit * count, area.height()), dark});
        x += unit * count;
    };
    for (const QChar c : framed(text)) {
        for (const QChar element : code39Pattern(c.unicode())) {
            if (element == u'1') {
                paint(1, false);
                paint(1, true);
            } else if (element == u'2') {
                paint(1, false);
                paint(2, true);
            } else {
                paint(1, false);
            }
        }
    }
    paint(1, false);
    return boxes;
}

} // namespace barcode
