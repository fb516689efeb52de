// The bytes of a recovery file: what goes in comes back, sections after the mission are kept,
// the format before sections still reads, and anything cut or added is refused.

#include "mission/recovery_format.h"

#include <gtest/gtest.h>

namespace velnok {
namespace {

// The name fields carry a newline, a space and an accented letter, and the path a literal percent
// sign as well, because the header keeps one field to a line and any of these would come back
// wrong if its escaping missed it.
RecoveryContent Sample() {
    RecoveryContent c;
    c.title = "DEATH STAR\nRUN é.XWI";
    c.path = "/home/p/missions 100%/DEATH STAR\nRUN é.XWI";
    c.saved = QDateTime::fromString("2027-01-02T15:04:05.678Z", Qt::ISODateWithMs);
    c.disk = DiskStamp{354, 1798902245123};
    // The length is spelled out because the literal holds a NUL as its 26th byte of 36. Taken as a
    // plain C string it would end after 25 bytes, and nothing would prove that the mission is read
    // by count and not up to a NUL or a line end.
    c.mission = QByteArray("mission\nbytes\n with lines\0 and a NUL", 36);
    return c;
}

void ExpectSame(const RecoveryContent& a, const RecoveryContent& b) {
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.path, b.path);
    EXPECT_EQ(a.saved, b.saved);
    EXPECT_EQ(a.disk, b.disk);
    EXPECT_EQ(a.mission, b.mission);
    EXPECT_EQ(a.sections, b.sections);
}

TEST(RecoveryFormat, WhatIsWrittenReadsBack) {
    RecoveryContent untitled;
    untitled.title = "Untitled.XWI";
    untitled.saved = QDateTime::currentDateTimeUtc();
    untitled.mission = "m";
    RecoveryContent with_sections = Sample();
    // The second section has no bytes at all, so a section of length zero has to survive the round
    // trip and not be dropped as missing.
    with_sections.sections = {{"briefing", QByteArray("brf\nbytes", 9)}, {"later", {}}};
    for (const RecoveryContent& c : {Sample(), untitled, with_sections}) {
        SCOPED_TRACE(c.title);
        const auto back = DecodeRecovery(EncodeRecovery(c));
        ASSERT_TRUE(back.has_value());
        ExpectSame(*back, c);
    }
}

// The format before sections: the file name, the time, then the mission to the end.
TEST(RecoveryFormat, TheFormatBeforeSectionsStillReads) {
    const QByteArray mission("\x02\x00\x14\x00 rest", 9);
    const auto back =
        DecodeRecovery("VELNOK RECOVERY 1\nDEATH%20STAR.XWI\n2027-01-02T15:04:05.678Z\n" + mission);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->title, "DEATH STAR.XWI");
    // The old header has no line for a path or a disk stamp, so both come back empty and only the
    // title is known.
    EXPECT_EQ(back->path, "");
    EXPECT_FALSE(back->disk.has_value());
    EXPECT_EQ(back->saved, QDateTime::fromString("2027-01-02T15:04:05.678Z", Qt::ISODateWithMs));
    EXPECT_EQ(back->mission, mission);
}

TEST(RecoveryFormat, AnythingCutOrAddedIsRefused) {
    RecoveryContent one_section = Sample();
    one_section.sections = {{"briefing", "abc"}};
    const QByteArray good = EncodeRecovery(Sample());
    const QByteArray sectioned = EncodeRecovery(one_section);
    // This finds the mission's own section line. The path's "missions" does not match, as an s
    // follows where the space is looked for, so the header ends exactly where the first section
    // starts.
    const qsizetype header_end = good.indexOf("mission ");
    const QByteArray header = good.left(header_end);
    const QByteArray body = good.mid(header_end);
    // Most cases damage the good bytes in one place. Where a replace is used, text that was not
    // found would leave the file good, and the case would then fail instead of passing unnoticed.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"not ours", "hello"},
        {"empty", ""},
        {"a later format", "VELNOK RECOVERY 3\n" + good.mid(18)},
        {"cut in the header", good.left(30)},
        {"no sections", header},
        {"cut inside the mission", good.chopped(1)},
        {"cut inside a later section", sectioned.chopped(1)},
        {"bytes after the last section", good + "xx"},
        {"a section line cut", good + "briefing 3"},
        {"a section longer than the file", good + "briefing 4\nabc"},
        {"a second mission", good + body},
        {"a section before the mission", header + "briefing 0\n" + body},
        {"a tag in capitals", good + "Briefing 0\n"},
        {"a length that is no number", good + "briefing -1\n"},
        {"a length far too long", good + "briefing 99999999999999999999\n"},
        {"a time that is none", QByteArray(good).replace("2027-01-02T15:04:05.678Z", "soon")},
        {"a stamp that is none", QByteArray(good).replace("354 1798902245123", "354 x")},
        {"a stamp with one number", QByteArray(good).replace("354 1798902245123", "354")},
    };
    // Both undamaged files must decode first, or the refusals below could come from something
    // other than the damage.
    ASSERT_TRUE(DecodeRecovery(good).has_value());
    ASSERT_TRUE(DecodeRecovery(sectioned).has_value());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(DecodeRecovery(c.bytes).has_value()) << c.bytes.toStdString();
    }
}

} // namespace
} // namespace velnok
