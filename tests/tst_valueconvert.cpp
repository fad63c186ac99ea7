#include "LatinLocale.h"
#include "SelfRun.h"
#include "common/ValueConvert.h"

#include <QDate>
#include <QSize>
#include <QUrl>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

using KxBase::KxByteArray;
using KxBase::KxVariant;
using KxBase::KxVariantMap;

using KxList = std::list<KxVariant>;
using QStringMap = QMap<QString, QString>;
using StdStringMap = std::map<std::string, std::string>;

namespace {

struct OwnType
{
    int number = 0;
};

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
constexpr qint64 kMin64 = std::numeric_limits<qint64>::min();
constexpr qint64 kMax64 = std::numeric_limits<qint64>::max();

} // namespace

Q_DECLARE_METATYPE(OwnType)
Q_DECLARE_METATYPE(KxVariant)
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(StdStringMap)

namespace {

// Holds every message of Qt while it lives, as "level category file line function message".
class MessageSpy
{
public:
    MessageSpy() { before = qInstallMessageHandler(&MessageSpy::receive); }
    ~MessageSpy() { qInstallMessageHandler(before); }
    Q_DISABLE_COPY_MOVE(MessageSpy)

    static QStringList take() { return std::exchange(messages, {}); }

private:
    static void receive(QtMsgType level, const QMessageLogContext &context, const QString &message)
    {
        const auto text = [](const char *part) {
            return part ? QString::fromUtf8(part) : QStringLiteral("-");
        };
        messages << QStringLiteral("%1 %2 %3 %4 %5 ")
                            .arg(QString::number(level), text(context.category), text(context.file),
                                 QString::number(context.line), text(context.function)) +
                        message;
    }

    static inline QStringList messages;
    QtMessageHandler before;
};

// The messages as the spy holds them: critical is level 2.
QStringList critical(const QStringList &messages)
{
    QStringList full;
    for (const QString &message : messages)
        full << QStringLiteral("2 default - 0 - ") + message;
    return full;
}

QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

template <size_t N>
std::string bytes(const char (&literal)[N])
{
    return {literal, N - 1};
}

// Texts that are the same in both worlds, odd ones among them.
struct Text
{
    const char *name;
    QString qt;
    std::string utf8;
};

std::vector<Text> texts()
{
    return {{"empty", QString(), ""},
            {"one character", q("a"), "a"},
            {"umlaut", QString(QChar(0xE4)), "\xC3\xA4"},
            {"of three bytes", QString(QChar(0x7248)), "\xE7\x89\x88"},
            {"beyond the BMP", QString::fromUcs4(U"\U0001F600", 1), "\xF0\x9F\x98\x80"},
            {"the last character", QString::fromUcs4(U"\U0010FFFF", 1), "\xF4\x8F\xBF\xBF"},
            {"byte order mark within", QStringLiteral("a\uFEFFb"),
             "a\xEF\xBB\xBF"
             "b"},
            {"line ends", q("a\r\nb"), "a\r\nb"},
            {"very long", QString(1 << 20, QLatin1Char('x')), std::string(1 << 20, 'x')}};
}

// `depth` lists and maps by turns, each the only content of the one around it.
QVariant nested(int depth)
{
    QVariant value = QVariantList{1, QVariant(), q("x")};
    for (int i = 0; i < depth; ++i)
        value =
            i % 2 == 0 ? QVariant(QVariantMap{{q("key"), value}}) : QVariant(QVariantList{value});
    return value;
}
KxVariant kxNested(int depth)
{
    KxVariant value = KxList{1, {}, "x"};
    for (int i = 0; i < depth; ++i) {
        if (i % 2 == 0) {
            KxVariantMap map;
            map["key"] = value;
            value = map;
        } else {
            value = KxList{value};
        }
    }
    return value;
}

// This program as the child of a test: texts that a QString cannot hold.
int runChild()
{
    std::list<std::string> list{"a"};
    list.emplace_back(size_t(1) << 30, 'x');
    list.emplace_back("z");
    const QStringList converted = StdStringListToQStringList(list);
    std::puts(converted == QStringList({q("a"), QString(), q("z")}) ? "empty" : "not empty");
    return 0;
}

} // namespace

class TestValueConvert : public QObject
{
    Q_OBJECT

private:
    const LatinLocale locale;

private Q_SLOTS:
    void bothWays_data()
    {
        QTest::addColumn<KxVariant>("kx");
        QTest::addColumn<QVariant>("qt");
        const auto row = [](const char *name, const KxVariant &kx, const QVariant &qt) {
            QTest::newRow(name) << kx << qt;
        };
        row("nothing", {}, {});
        row("true", true, true);
        row("false", false, false);
        row("0", 0, 0);
        row("smallest int", kMin, kMin);
        row("largest int", kMax, kMax);
        row("64-bit 0", 0L, qlonglong(0));
        row("smallest 64-bit", kMin64, kMin64);
        row("largest 64-bit", kMax64, kMax64);
        row("0.0", 0.0, 0.0);
        row("-1.5", -1.5, -1.5);
        row("smallest double", std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::denorm_min());
        row("largest double", std::numeric_limits<double>::max(),
            std::numeric_limits<double>::max());
        row("infinity", -std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity());
        for (const Text &text : texts())
            row(text.name, text.utf8, text.qt);
        row("text with NUL", bytes("a\0b"), QString::fromUcs4(U"a\0b", 3));
        row("no bytes", KxByteArray(), QByteArray(""));
        row("a NUL byte", KxByteArray("\0", 1), QByteArray("\0", 1));
        row("any bytes", KxByteArray("\0\xFF\x80\n\0", 5), QByteArray("\0\xFF\x80\n\0", 5));
        row("empty map", KxVariantMap(), QVariantMap());
        row("empty list", KxList(), QVariantList());
        row("list", KxList{true, 1, 2L, 1.5, "x", KxByteArray("y", 1)},
            QVariantList{true, 1, qlonglong(2), 1.5, q("x"), QByteArray("y")});
        row("nothing within a list", KxList{1, {}, 2, {}},
            QVariantList{1, QVariant(), 2, QVariant()});
        row("empty list within a list", KxList{KxVariant(KxList())},
            QVariantList{QVariant(QVariantList())});
        KxVariantMap inner;
        inner["b"] = 2;
        inner["\xC3\xA4"] = {};
        inner[""] = "no name";
        KxVariantMap outer;
        outer["list"] = KxList{inner, 3};
        outer["A"] = false;
        row("map, list, map", outer,
            QVariantMap{{q("A"), false},
                        {q("list"), QVariantList{QVariantMap{{q(""), q("no name")},
                                                             {q("b"), 2},
                                                             {q("\xC3\xA4"), QVariant()}},
                                                 3}}});
        row("1,000 deep", kxNested(1000), nested(1000));
    }
    void bothWays()
    {
        QFETCH(KxVariant, kx);
        QFETCH(QVariant, qt);
        const MessageSpy spy;
        const QVariant toQt = KxVariantToQVariant(kx);
        QCOMPARE(toQt.userType(), qt.userType());
        QVERIFY(toQt == qt);
        const KxVariant toKx = QVariantToKxVariant(qt);
        QCOMPARE(toKx.type(), kx.type());
        QVERIFY(toKx == kx);
        QCOMPARE(MessageSpy::take(), QStringList());
    }

    void notANumber()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QVERIFY(std::isnan(KxVariantToQVariant(KxVariant(nan)).toDouble()));
        QVERIFY(std::isnan(QVariantToKxVariant(QVariant(nan)).toDouble()));
        QVERIFY(std::signbit(KxVariantToQVariant(KxVariant(-0.0)).toDouble()));
        QVERIFY(std::signbit(QVariantToKxVariant(QVariant(-0.0)).toDouble()));
    }

    void toKxOnly_data()
    {
        QTest::addColumn<QVariant>("qt");
        QTest::addColumn<KxVariant>("kx");
        const auto row = [](const char *name, const QVariant &qt, const KxVariant &kx) {
            QTest::newRow(name) << qt << kx;
        };
        row("unsigned", 7U, 7);
        row("unsigned above the signed range", 0x80000000U, kMin);
        row("largest unsigned", 0xFFFFFFFFU, -1);
        row("unsigned 64-bit", qulonglong(7), 7L);
        row("unsigned 64-bit above the signed range", qulonglong(1) << 63, kMin64);
        row("largest unsigned 64-bit", ~qulonglong(0), -1L);
        row("null text", QString(), "");
        row("null bytes", QByteArray(), KxByteArray());
        row("no texts", QStringList(), "");
        row("one text", QStringList{q("\xC3\xA4")}, "\xC3\xA4");
        row("one empty text", QStringList{QString()}, "");
        row("two texts", QStringList{q("a"), q("b")}, "");
        row("two texts, one empty", QStringList{q("a"), QString()}, "");
        row("high surrogate alone", QString(QChar(0xD83D)) + q("x"), "?x");
        row("low surrogate alone", QString(QChar(0xDE00)) + q("x"), "?x");
        row("null int", QVariant(QVariant::Int), 0);
        row("null list", QVariant(QVariant::List), KxList());
    }
    void toKxOnly()
    {
        QFETCH(QVariant, qt);
        QFETCH(KxVariant, kx);
        const MessageSpy spy;
        const KxVariant toKx = QVariantToKxVariant(qt);
        QCOMPARE(toKx.type(), kx.type());
        QVERIFY(toKx == kx);
        QCOMPARE(MessageSpy::take(), QStringList());
    }

    void invalidUtf8_data()
    {
        QTest::addColumn<std::string>("utf8");
        QTest::addColumn<QString>("text");
        const QString bad(QChar(0xFFFD));
        QTest::newRow("no such byte") << bytes("a\xFFz") << q("a") + bad + q("z");
        QTest::newRow("second byte alone") << bytes("\x80") << bad;
        QTest::newRow("cut off") << bytes("a\xC3") << q("a") + bad;
        QTest::newRow("too long a form") << bytes("\xC0\xAF") << bad + bad;
        QTest::newRow("surrogate") << bytes("\xED\xA0\x80") << bad + bad + bad;
    }
    void invalidUtf8()
    {
        QFETCH(std::string, utf8);
        QFETCH(QString, text);
        QCOMPARE(KxVariantToQVariant(KxVariant(utf8)), QVariant(text));
        QCOMPARE(StdStringListToQStringList({utf8, "x"}), QStringList({text, q("x")}));
        QCOMPARE(StdstringMap2QStringMap({{utf8, utf8}}), QStringMap({{text, text}}));
        KxVariantMap map;
        map[utf8] = 1;
        QCOMPARE(KxVariantToQVariant(map), QVariantMap({{text, 1}}));
    }

    void textOfAGibibyteIsEmpty()
    {
        const QString sanitizer = QStringLiteral("=max_allocation_size_mb=4096");
        QCOMPARE(
            runSelf({QStringLiteral("--long-text")}, {QStringLiteral("ASAN_OPTIONS") + sanitizer,
                                                      QStringLiteral("TSAN_OPTIONS") + sanitizer}),
            QByteArray("empty\n"));
    }

    // Different keys that read alike: the later one, in the order of the bytes, counts.
    void keysThatBecomeEqual()
    {
        KxVariantMap map;
        map["\xFE"] = 1;
        map["\xFF"] = 2;
        map["a"] = 3;
        QCOMPARE(KxVariantToQVariant(map), QVariantMap({{QString(QChar(0xFFFD)), 2}, {q("a"), 3}}));
        const QVariantMap surrogates{{QString(QChar(0xD800)), 1}, {QString(QChar(0xD801)), 2}};
        const KxVariantMap converted = QVariantToKxVariant(surrogates);
        QCOMPARE(converted.size(), size_t(1));
        QCOMPARE(converted.begin()->first, std::string("?"));
        QCOMPARE(converted.begin()->second.toInt(), 2);
    }

    // The overloads for maps and lists, called as such; keys keep a NUL.
    void mapsAndLists()
    {
        KxVariantMap map;
        map[bytes("a\0b")] = "x";
        map["c"] = KxList{1};
        const QVariantMap qmap{{QString::fromUcs4(U"a\0b", 3), q("x")}, {q("c"), QVariantList{1}}};
        QCOMPARE(KxVariantToQVariant(map), qmap);
        QVERIFY(QVariantToKxVariant(qmap) == map);
        QCOMPARE(KxVariantToQVariant(KxVariantMap()), QVariantMap());
        QVERIFY(QVariantToKxVariant(QVariantMap()).empty());

        const KxList list{3, {}, "x", map};
        const QVariantList qlist{3, QVariant(), q("x"), qmap};
        QCOMPARE(KxVariantToQVariant(list), qlist);
        QVERIFY(QVariantToKxVariant(qlist) == list);
        QCOMPARE(KxVariantToQVariant(KxList()), QVariantList());
        QVERIFY(QVariantToKxVariant(QVariantList()).empty());

        const KxList many(100000, KxVariant(7));
        QCOMPARE(KxVariantToQVariant(many).size(), 100000);
        QVERIFY(QVariantToKxVariant(KxVariantToQVariant(many)) == many);
    }

    void unsupportedKx_data()
    {
        QTest::addColumn<KxVariant>("kx");
        QTest::addColumn<QString>("message");
        QTest::newRow("6") << KxVariant::fromTypeCode(6)
                           << q("KxVariantToQVariant unsupport type:6 !!!");
        QTest::newRow("10") << KxVariant::fromTypeCode(10)
                            << q("KxVariantToQVariant unsupport user type data!!!");
        QTest::newRow("11") << KxVariant::fromTypeCode(11)
                            << q("KxVariantToQVariant unsupport type:11 !!!");
        QTest::newRow("2147483648") << KxVariant::fromTypeCode(2147483648U)
                                    << q("KxVariantToQVariant unsupport type:-2147483648 !!!");
        QTest::newRow("4294967295") << KxVariant::fromTypeCode(4294967295U)
                                    << q("KxVariantToQVariant unsupport type:-1 !!!");
    }
    void unsupportedKx()
    {
        QFETCH(KxVariant, kx);
        QFETCH(QString, message);
        const MessageSpy spy;
        QVERIFY(!KxVariantToQVariant(kx).isValid());
        QCOMPARE(MessageSpy::take(), critical({message}));

        // What is around it is converted all the same.
        KxVariantMap map;
        map["a"] = kx;
        map["b"] = 2;
        const QVariantList list = KxVariantToQVariant(KxList{1, kx, map, 3});
        QCOMPARE(list, QVariantList(
                           {1, QVariant(), QVariantMap({{q("a"), QVariant()}, {q("b"), 2}}), 3}));
        QCOMPARE(MessageSpy::take(), critical({message, message}));
    }

    void unsupportedQt_data()
    {
        QTest::addColumn<QVariant>("qt");
        QTest::addColumn<QString>("message");
        const auto row = [](const char *name, const QVariant &qt, int type) {
            QTest::newRow(name) << qt << q("QVariantToKxVariant unsupport type:%1 !!!").arg(type);
        };
        row("Char", QChar(0x41), 7);
        row("BitArray", QBitArray(3), 13);
        row("Date", QDate(2020, 1, 1), 14);
        row("Time", QTime(1, 2), 15);
        row("DateTime", QDateTime(), 16);
        row("Url", QUrl(q("http://host/")), 17);
        row("Point", QPoint(1, 2), 25);
        row("Size", QSize(1, 2), 21);
        row("Hash", QVariantHash{{q("a"), 1}}, 28);
        row("Uuid", QVariant(QUuid()), 30);
        row("Float", 1.5F, 38);
        row("Short", QVariant::fromValue(short(1)), 33);
        row("ULong", QVariant::fromValue(1UL), 35);
        row("Long", QVariant::fromValue(1L), 32);
        row("void *", QVariant::fromValue<void *>(nullptr), 31);
        row("null Size", QVariant(QVariant::Size), 21);
        const QString user = q("QVariantToKxVariant unsupport user type data!!!");
        QTest::newRow("user type") << QVariant::fromValue(OwnType()) << user;
        QTest::newRow("another user type") << QVariant::fromValue(std::string("x")) << user;
        QTest::newRow("user type of Qt's own making") << QVariant::fromValue(QList<int>{1}) << user;
        QTest::newRow("dynamic value") << QVariant::fromValue(KxVariant(1)) << user;
    }
    void unsupportedQt()
    {
        QFETCH(QVariant, qt);
        QFETCH(QString, message);
        const MessageSpy spy;
        QCOMPARE(QVariantToKxVariant(qt).type(), 0U);
        QCOMPARE(MessageSpy::take(), critical({message}));

        const KxList list =
            QVariantToKxVariant(QVariantList{1, qt, QVariantMap{{q("a"), qt}, {q("b"), 2}}, 3});
        KxVariantMap map;
        map["a"] = {};
        map["b"] = 2;
        QVERIFY(list == KxList({1, {}, map, 3}));
        QCOMPARE(MessageSpy::take(), critical({message, message}));
    }

    // A switched-off category is obeyed, as with any message of Qt.
    void messagesBelongToTheDefaultCategory()
    {
        const MessageSpy spy;
        QLoggingCategory::setFilterRules(q("default.critical=false"));
        KxVariantToQVariant(KxVariant::fromTypeCode(6));
        QVariantToKxVariant(QVariant(QSize()));
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(MessageSpy::take(), QStringList());
    }

    void byteArrays_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("null") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("NUL") << QByteArray("\0", 1);
        QTest::newRow("text") << QByteArray("abc");
        QTest::newRow("any bytes") << QByteArray("\0a\0\xFF\0", 5);
        QTest::newRow("1 MiB") << QByteArray(1 << 20, 'x');
    }
    void byteArrays()
    {
        QFETCH(QByteArray, data);
        const KxByteArray kx = QByteArrayToKxByteArray(data);
        QCOMPARE(kx.size(), data.size());
        QCOMPARE(std::memcmp(kx.constData(), data.constData(), size_t(data.size())), 0);
        const QByteArray back = KxByteArrayToQByteArray(kx);
        QVERIFY(back == data);
        QVERIFY(!back.isNull());
        QVERIFY(static_cast<const void *>(back.constData()) != kx.constData());
    }

    void stringLists()
    {
        QStringList qt;
        std::list<std::string> utf8;
        for (const Text &text : texts()) {
            qt << text.qt;
            utf8.push_back(text.utf8);
        }
        qt << QString::fromUcs4(U"a\0b", 3) << q("a") << q("a");
        utf8.insert(utf8.end(), {bytes("a\0b"), "a", "a"});
        QVERIFY(QStringListToStdStringList(qt) == utf8);
        QVERIFY(StdStringListToQStringList(utf8) == qt);
        QVERIFY(QStringListToStdStringList({}).empty());
        QVERIFY(StdStringListToQStringList({}).isEmpty());
        QVERIFY(QStringListToStdStringList({QString(QChar(0xD83D))}) ==
                std::list<std::string>{"?"});
    }

    void variantMapsOfTexts()
    {
        const QStringMap texts{{q(""), q("no key")},
                               {q("a"), QString()},
                               {q("A"), q("1")},
                               {QString::fromUcs4(U"k\0", 2), QString::fromUcs4(U"v\0v", 3)}};
        const QVariantMap values = QStringMap2Varmap(texts);
        QCOMPARE(values.size(), 4);
        for (auto entry = texts.begin(); entry != texts.end(); ++entry) {
            QCOMPARE(values[entry.key()].type(), QVariant::String);
            QCOMPARE(values[entry.key()].toString(), entry.value());
        }
        QCOMPARE(Varmap2QStringMap(values), texts);
        QCOMPARE(QStringMap2Varmap({}), QVariantMap());
        QCOMPARE(Varmap2QStringMap({}), QStringMap());

        QCOMPARE(Varmap2QStringMap({{q("bool"), true},
                                    {q("bytes"), QByteArray("\xC3\xA4")},
                                    {q("double"), 1.5},
                                    {q("int"), kMin},
                                    {q("invalid"), QVariant()},
                                    {q("list"), QVariantList{1}},
                                    {q("one"), QStringList{q("x")}},
                                    {q("own"), QVariant::fromValue(OwnType())},
                                    {q("two"), QStringList{q("x"), q("y")}}}),
                 QStringMap({{q("bool"), q("true")},
                             {q("bytes"), q("\xC3\xA4")},
                             {q("double"), q("1.5")},
                             {q("int"), q("-2147483648")},
                             {q("invalid"), QString()},
                             {q("list"), QString()},
                             {q("one"), q("x")},
                             {q("own"), QString()},
                             {q("two"), QString()}}));
    }

    void stringMaps_data()
    {
        QTest::addColumn<QStringMap>("qt");
        QTest::addColumn<StdStringMap>("utf8");
        QTest::newRow("empty") << QStringMap() << StdStringMap();
        for (const Text &text : texts())
            QTest::newRow(text.name) << QStringMap{{text.qt, text.qt}, {q("zz"), q("1")}}
                                     << StdStringMap{{text.utf8, text.utf8}, {"zz", "1"}};
        QTest::newRow("NUL in the value: stays")
            << QStringMap{{q("a"), QString::fromUcs4(U"\0v\0", 3)}}
            << StdStringMap{{"a", bytes("\0v\0")}};
    }
    void stringMaps()
    {
        QFETCH(QStringMap, qt);
        QFETCH(StdStringMap, utf8);
        QVERIFY(StdstringMap2QStringMap(utf8) == qt);
        StdStringMap out{{"a", "before"}, {"old", "before"}, {"", "before"}};
        QStringMap2StdStringMap(qt, out);
        QVERIFY(out == utf8);
    }

    void keysEndAtNul()
    {
        QCOMPARE(StdstringMap2QStringMap(
                     {{bytes("a\0y"), "2"}, {bytes("a\0x"), "1"}, {"a", "0"}, {bytes("\0b"), "3"}}),
                 QStringMap({{q("a"), q("2")}, {q(""), q("3")}}));
        StdStringMap out;
        QStringMap2StdStringMap({{q("a"), q("0")},
                                 {QString::fromUcs4(U"a\0x", 3), q("1")},
                                 {QString::fromUcs4(U"a\0y", 3), q("2")},
                                 {QString::fromUcs4(U"\0b", 2), q("3")}},
                                out);
        QVERIFY(out == StdStringMap({{"a", "2"}, {"", "3"}}));
    }

    void mapAsText_data()
    {
        QTest::addColumn<QStringMap>("map");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QStringMap() << QString();
        QTest::newRow("one") << QStringMap{{q("a"), q("1")}} << q("a=1;");
        QTest::newRow("two") << QStringMap{{q("b"), q("2")}, {q("a"), q("1")}} << q("a=1;b=2;");
        QTest::newRow("capitals come first")
            << QStringMap{{q("a"), q("1")}, {q("B"), q("2")}} << q("B=2;a=1;");
        QTest::newRow("no key, no value")
            << QStringMap{{q(""), QString()}, {q("x"), q("")}} << q("=;x=;");
        QTest::newRow("nothing is escaped")
            << QStringMap{{q("a=b;"), q(";=\\\"\n")}} << q("a=b;=;=\\\"\n;");
        QTest::newRow("NUL, beyond the BMP")
            << QStringMap{{QString::fromUcs4(U"\0", 1), QString::fromUcs4(U"\U0001F600", 1)}}
            << QString::fromUcs4(U"\0=\U0001F600;", 4);
    }
    void mapAsText()
    {
        QFETCH(QStringMap, map);
        QTEST(QStringMapToString(map), "text");
    }

    void lookup_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("there") << q("key") << q("v");
        QTest::newRow("other case") << q("KEY") << QString();
        QTest::newRow("part of it") << q("ke") << QString();
        QTest::newRow("longer") << q("key ") << QString();
        QTest::newRow("NUL behind") << q("key") + QChar(0) << q("nul");
        QTest::newRow("no value") << q("none") << QString();
        QTest::newRow("empty") << q("") << q("no key");
        QTest::newRow("null") << QString() << q("no key");
        QTest::newRow("umlaut") << q("\xC3\xA4") << q("\xC3\xB6");
    }
    void lookup()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QStringMap map{{q("key"), q("v")},
                             {q("key") + QChar(0), q("nul")},
                             {q("none"), QString()},
                             {q(""), q("no key")},
                             {q("\xC3\xA4"), q("\xC3\xB6")}};
        QCOMPARE(getMapValue(map, key), value);
        QCOMPARE(getMapValue(QStringMap(), key), QString());

        StdStringMap utf8;
        QVariantMap variants;
        for (auto entry = map.begin(); entry != map.end(); ++entry) {
            utf8[entry.key().toStdString()] = entry.value().toStdString();
            variants[entry.key()] = entry.value();
        }
        QCOMPARE(getMapValue(utf8, key.toStdString()), value.toStdString());
        QCOMPARE(getMapValue(StdStringMap(), key.toStdString()), std::string());
        QCOMPARE(getMapValue(variants, key).isValid(), map.contains(key));
        QCOMPARE(getMapValue(variants, key).toString(), value);
        QVERIFY(!getMapValue(QVariantMap(), key).isValid());
    }

    void number_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("number");
        QTest::newRow("text 42") << QVariant(q("42")) << 42;
        QTest::newRow("text with blanks") << QVariant(q(" 42 ")) << 42;
        QTest::newRow("text abc") << QVariant(q("abc")) << 0;
        QTest::newRow("empty text") << QVariant(q("")) << 0;
        QTest::newRow("null text") << QVariant(QString()) << 0;
        QTest::newRow("invalid") << QVariant() << -7;
        QTest::newRow("null int") << QVariant(QVariant::Int) << 0;
        QTest::newRow("0") << QVariant(0) << 0;
        QTest::newRow("smallest") << QVariant(kMin) << kMin;
        QTest::newRow("largest") << QVariant(kMax) << kMax;
        QTest::newRow("true") << QVariant(true) << 1;
        QTest::newRow("2.5 is rounded") << QVariant(2.5) << 3;
        QTest::newRow("bytes") << QVariant(QByteArray("12")) << 12;
        QTest::newRow("too large a text wraps") << QVariant(q("2147483648")) << kMin;
        QTest::newRow("much too large a text") << QVariant(q("9").repeated(100)) << 0;
        QTest::newRow("list") << QVariant(QVariantList{1}) << 0;
        QTest::newRow("own type") << QVariant::fromValue(OwnType()) << 0;
    }
    void number()
    {
        QFETCH(QVariant, value);
        const QVariantMap map{{q("key"), value}};
        QTEST(getMapIntValue(map, q("key"), -7), "number");
        QCOMPARE(getMapIntValue(map, q("Key"), -7), -7);
        QCOMPARE(getMapIntValue({}, q("key"), kMin), kMin);
    }

    void boolean_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isTrue");
        for (const char *yes : {"1", "true", "TRUE", "True", "tRuE"})
            QTest::newRow(yes) << q(yes) << true;
        for (const char *no : {"0", "false", "yes", "on", "t", "tru", "truee", " true", "true ",
                               "01", "11", "1.0", "+1", " 1", "1 ", " ", "\n", "-1", "2"})
            QTest::newRow(no) << q(no) << false;
        QTest::newRow("NUL") << QString(QChar(0)) << false;
        QTest::newRow("1 and NUL") << q("1") + QChar(0) << false;
        QTest::newRow("true and NUL") << q("true") + QChar(0) << false;
        QTest::newRow("digit of another script") << QString(QChar(0xFF11)) << false;
        QTest::newRow("letters of full width")
            << QStringLiteral("\uFF54\uFF52\uFF55\uFF45") << false;
        QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) << false;
        QTest::newRow("very long") << q("true").repeated(100000) << false;
    }
    void boolean()
    {
        QFETCH(QString, text);
        QTEST(Cover_boolStr_Tobool(text, false), "isTrue");
        QTEST(Cover_boolStr_Tobool(text, true), "isTrue");
    }
    void booleanOfNothing()
    {
        for (const QString &text : {QString(), q("")}) {
            QVERIFY(Cover_boolStr_Tobool(text, true));
            QVERIFY(!Cover_boolStr_Tobool(text, false));
        }
    }

    void domain_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("result");
        const auto row = [](const char *url, const char *domain, const char *result) {
            QTest::addRow("%s, %s", url, domain) << q(url) << q(domain) << q(result);
        };
        row("scheme://host", "new", "scheme://new");
        row("scheme://host/", "new", "scheme://new/");
        row("scheme://host:80/path?query", "new", "scheme://new/path?query");
        row("scheme://user:word@host:80/a//b", "new:81", "scheme://new:81/a//b");
        row("scheme://host?query", "new", "scheme://new");
        row("scheme://host#place", "new", "scheme://new");
        row("//host/path", "new", "//new/path");
        row("//", "new", "//new");
        row("///", "new", "//new/");
        row("////", "new", "//new//");
        row("scheme:///path", "new", "scheme://new/path");
        row("/", "new", "new/");
        row("host/path", "new", "new/path");
        row("host/path//rest", "new", "host/path//new");
        row("/path//rest/more", "new", "/path//new/more");
        row("a:b", "new", "new");
        row("host", "new", "new");
        row("h", "new", "new");
        row("", "new", "new");
        row("", "", "");
        row("scheme://host/path", "", "scheme:///path");
        row("scheme://host/path", "a/b//c", "scheme://a/b//c/path");
        row("scheme:\\\\host\\path", "new", "new");
        row("http://\xC3\xA4.de/\xC3\xB6", "\xC3\xBC.de", "http://\xC3\xBC.de/\xC3\xB6");
        QTest::newRow("null") << QString() << QString() << QString();
        QTest::newRow("NUL in the host")
            << QString::fromUcs4(U"s://a\0b/c", 9) << q("new") << q("s://new/c");
        QTest::newRow("beyond the BMP")
            << QString::fromUcs4(U"s://\U0001F600/c", 7) << QString::fromUcs4(U"\U0001F601", 1)
            << QString::fromUcs4(U"s://\U0001F601/c", 7);
        const QString path = QLatin1Char('/') + QString(1 << 20, QLatin1Char('p'));
        QTest::newRow("very long") << q("s://") + QString(1 << 20, QLatin1Char('h')) + path
                                   << q("new") << q("s://new") + path;
    }
    void domain()
    {
        QFETCH(QString, url);
        QFETCH(QString, domain);
        QTEST(replaceDomainOfURL(url, domain), "result");
    }
};

int main(int argc, char *argv[])
{
    // The messages are wanted, whatever the user's rules are.
    qunsetenv("QT_LOGGING_RULES");
    qunsetenv("QT_LOGGING_CONF");
    const QCoreApplication app(argc, argv);
    if (QCoreApplication::arguments().value(1) == QLatin1String("--long-text"))
        return runChild();
    TestValueConvert test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_valueconvert.moc"
