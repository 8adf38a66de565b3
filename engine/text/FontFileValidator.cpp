// engine/text/FontFileValidator.cpp
//
// Each check mirrors a read stb_truetype makes; the comments name the stb routine so the
// two can be compared when stb is updated. All arithmetic is 64-bit so hostile lengths
// cannot wrap around.
#include "engine/text/FontFileValidator.h"

#include <cstdio>
#include <vector>

namespace engine {
namespace {

using u64 = std::uint64_t;

// A big-endian view over the caller's bytes. It owns nothing, and Put16 writes through to the font
// data itself.
class Bytes {
public:
    explicit Bytes(std::span<std::uint8_t> data) : data_(data) {}
    u64 size() const { return data_.size(); }
    // Subtracting only after offset <= size() keeps this free of wrap-around. With 100 bytes,
    // offset 96 and length 4 fit, while length 5 does not.
    bool Has(u64 offset, u64 length) const { return offset <= size() && length <= size() - offset; }
    // Callers check Has() first; out-of-range reads return 0 rather than faulting anyway.
    std::uint32_t U8(u64 at) const { return at < size() ? data_[at] : 0u; }
    std::uint32_t U16(u64 at) const { return (U8(at) << 8) | U8(at + 1); }
    // The 16-bit cast restores the sign: 0xFFFF reads as -1.
    std::int32_t S16(u64 at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(u64 at) const { return (U16(at) << 16) | U16(at + 2); }
    void Put16(u64 at, std::uint32_t value) {
        if (Has(at, 2)) {
            data_[at] = static_cast<std::uint8_t>(value >> 8);
            data_[at + 1] = static_cast<std::uint8_t>(value);
        }
    }

private:
    std::span<std::uint8_t> data_;
};

// Offset 0 stands for an absent table; Validate never stores a record with that offset.
struct Table {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    bool present() const { return offset != 0; }
    // Widened before adding, so offset plus length cannot wrap at 32 bits.
    u64 end() const { return u64{offset} + length; }
};

// Packs four characters the way U32 reads them, so "glyf" becomes 0x676C7966. Being constexpr, it
// can label the cases in Validate. The array size of 5 counts the terminating zero.
constexpr std::uint32_t Tag(const char (&t)[5]) {
    return (std::uint32_t(std::uint8_t(t[0])) << 24) | (std::uint32_t(std::uint8_t(t[1])) << 16) |
           (std::uint32_t(std::uint8_t(t[2])) << 8) | std::uint32_t(std::uint8_t(t[3]));
}

std::string Describe(const char* what, u64 detail) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%s (%llu)", what, static_cast<unsigned long long>(detail));
    return buffer;
}

// stbtt_FindGlyphIndex: the reads for each subtable format, bounded by the end of the cmap
// table (big format 4 tables often carry a truncated 16-bit length, so that field is not
// used as the bound).
std::string CheckCmapSubtable(Bytes& b, u64 sub, u64 bound) {
    // sub and bound are both offsets from the start of the file. As in the other string checks
    // here, an empty result means no problem was found.
    if (sub + 4 > bound) return "character map subtable outside the cmap table";
    const std::uint32_t format = b.U16(sub);
    switch (format) {
        case 0: {
            // stb limits its format 0 lookups by this declared length, so it is the length that
            // has to fit.
            const u64 bytes = b.U16(sub + 2);
            if (sub + bytes > bound) return "character map (format 0) runs past its table";
            return {};
        }
        case 6: {
            if (sub + 10 > bound) return "character map (format 6) header truncated";
            const u64 count = b.U16(sub + 8);
            // The glyph indices start at byte 10, two bytes each: 100 characters need 210 bytes.
            if (sub + 10 + 2 * count > bound) return "character map (format 6) runs past its table";
            return {};
        }
        case 2:
            return {};  // stb declines this format and reports every glyph as missing
        case 4: {
            if (sub + 14 > bound) return "character map (format 4) header truncated";
            // The file stores twice the segment count.
            const u64 segCount = b.U16(sub + 6) >> 1;
            if (segCount == 0) return "character map (format 4) has no segments";
            // A 14-byte header, four arrays of two bytes per segment and two padding bytes after
            // the first array make 16 + 8 * segCount.
            if (sub + 16 + 8 * segCount > bound) return "character map (format 4) segments run past its table";
            // stb's binary search trusts searchRange/entrySelector/rangeShift; derive them
            // from the segment count so a wrong hint cannot send it outside the arrays.
            std::uint32_t power = 1, selector = 0;
            // Finds the largest power of two not above segCount. For 39 segments power is 32 and
            // selector 5, so the three fields become 64, 5 and 78 - 64 = 14.
            while (power * 2 <= segCount) {
                power *= 2;
                ++selector;
            }
            b.Put16(sub + 8, power * 2);
            b.Put16(sub + 10, selector);
            b.Put16(sub + 12, static_cast<std::uint32_t>(2 * segCount - power * 2));
            const u64 ends = sub + 14;
            // The order is end codes, two padding bytes, start codes, deltas, range offsets; the
            // deltas need no check of their own, as they lie between arrays already bounded.
            const u64 starts = ends + 2 * segCount + 2;
            const u64 rangeOffsets = sub + 14 + 6 * segCount + 2;
            for (u64 i = 0; i < segCount; ++i) {
                const std::uint32_t last = b.U16(ends + 2 * i);
                const std::uint32_t first = b.U16(starts + 2 * i);
                const u64 rangeOffset = b.U16(rangeOffsets + 2 * i);
                // Range offset 0 means the glyph comes from the delta alone, with no further read,
                // and a segment whose start lies past its end matches no character.
                if (rangeOffset == 0 || first > last) continue;
                // A range offset counts from its own position in the array. The segment's last
                // character reads farthest, so checking that one covers the rest: a segment of 11
                // characters reaches 20 bytes past its first entry.
                const u64 farthest = rangeOffsets + 2 * i + rangeOffset + 2 * u64{last - first};
                if (farthest + 2 > bound) return "character map (format 4) glyph array runs past its table";
            }
            return {};
        }
        case 12:
        case 13: {
            if (sub + 16 > bound) return "character map (format 12) header truncated";
            const u64 groups = b.U32(sub + 12);
            // The count is a full 32-bit number, so 12 * groups is only meaningful because it is
            // computed in 64 bits.
            if (sub + 16 + 12 * groups > bound) return "character map (format 12) groups run past its table";
            return {};
        }
        default:
            return Describe("unsupported character map format", format);
    }
}

// stbtt__GetGlyphShapeTT: a simple glyph's contour ends, instructions, flags and
// coordinates; a composite glyph's component records.
std::string CheckTrueTypeGlyph(const Bytes& b, u64 start, u64 length, int numGlyphs,
                               std::vector<std::uint16_t>& components) {
    // The header is the contour count and four bounding box values, two bytes each.
    if (length < 10) return "outline shorter than its header";
    // Positive means a simple outline, negative a composite; zero contours has nothing more to
    // read and passes.
    const int contours = b.S16(start);
    if (contours > 0) {
        const u64 n = static_cast<u64>(contours);
        // Besides the header and the contour ends, the 12 covers the instruction length word read
        // below.
        if (12 + 2 * n > length) return "outline contour list truncated";
        std::uint32_t previous = 0;
        for (u64 c = 0; c < n; ++c) {
            const std::uint32_t end = b.U16(start + 10 + 2 * c);
            // The point count is taken from the last contour end, so the ends must rise strictly;
            // otherwise an earlier contour could name points beyond that count. Ends 3 and 7 give
            // 8 points.
            if (c > 0 && end <= previous) return "outline contours out of order";
            previous = end;
        }
        const u64 points = u64{previous} + 1;
        u64 at = start + 10 + 2 * n;
        // This may step past the outline; the first test in the flag loop then catches it.
        at += 2 + b.U16(at);  // instructions
        const u64 stop = start + length;
        // Flags, then the x and y coordinate sizes they announce.
        std::vector<std::uint8_t> flags;
        flags.reserve(points);
        while (flags.size() < points) {
            if (at >= stop) return "outline flags truncated";
            const std::uint8_t flag = static_cast<std::uint8_t>(b.U8(at++));
            u64 repeat = 0;
            // Bit 8 says the next byte counts extra copies of the flag, so a count of 3 stands for
            // 4 points. Copies beyond the last point are dropped.
            if (flag & 8) {
                if (at >= stop) return "outline flags truncated";
                repeat = b.U8(at++);
            }
            for (u64 r = 0; r <= repeat && flags.size() < points; ++r) flags.push_back(flag);
        }
        u64 coordinates = 0;
        for (const std::uint8_t flag : flags) {
            // Bit 2 marks a one-byte x. Without it, bit 16 means x is unchanged and takes no
            // bytes, and otherwise x takes two. Bits 4 and 32 do the same for y. Flags 2, 16 and 0
            // therefore need 1, 0 and 2 bytes for x.
            coordinates += (flag & 2) ? 1 : ((flag & 16) ? 0 : 2);
            coordinates += (flag & 4) ? 1 : ((flag & 32) ? 0 : 2);
        }
        if (at + coordinates > stop) return "outline coordinates truncated";
        return {};
    }
    if (contours < 0) {
        u64 at = start + 10;
        const u64 stop = start + length;
        // Each pass moves on by at least the 4 bytes of flags and glyph index, so the loop ends at
        // stop even if every record announces another.
        for (bool more = true; more;) {
            if (at + 4 > stop) return "composite outline truncated";
            const std::uint32_t flags = b.U16(at);
            const std::uint32_t glyph = b.U16(at + 2);
            at += 4;
            // Offsets are two words when bit 1 is set and two bytes otherwise. stb reads them only
            // when bit 2 is set, so they are skipped under the same condition.
            if (flags & 2) at += (flags & 1) ? 4 : 2;
            // The optional transform is one scale, separate x and y scales, or a 2x2 matrix, at
            // two bytes per value.
            if (flags & 8) at += 2;
            else if (flags & 0x40) at += 4;
            else if (flags & 0x80) at += 8;
            if (at > stop) return "composite outline truncated";
            // Only indices below numGlyphs are recorded, because CompositesAreAcyclic uses them to
            // index its arrays.
            if (static_cast<int>(glyph) < numGlyphs) components.push_back(static_cast<std::uint16_t>(glyph));
            more = (flags & 0x20) != 0;
        }
    }
    return {};
}

// stb draws a composite by recursing into its parts; a cycle would recurse forever.
bool CompositesAreAcyclic(const std::vector<std::vector<std::uint16_t>>& parts) {
    // kOpen marks glyphs on the path now being walked, kDone those whose parts have all been
    // followed.
    enum : std::uint8_t { kNew, kOpen, kDone };
    std::vector<std::uint8_t> state(parts.size(), kNew);
    // An explicit stack does the depth-first walk, so a long chain of composites cannot exhaust
    // the call stack here.
    std::vector<std::pair<std::size_t, std::size_t>> stack;  // glyph, next part
    for (std::size_t root = 0; root < parts.size(); ++root) {
        if (state[root] != kNew) continue;
        stack.push_back({root, 0});
        state[root] = kOpen;
        while (!stack.empty()) {
            // Both names refer into the stack, and push_back may move its elements. That is why
            // next is advanced and child copied out before the push, and neither name is used
            // after it.
            auto& [glyph, next] = stack.back();
            if (next == parts[glyph].size()) {
                state[glyph] = kDone;
                stack.pop_back();
                continue;
            }
            const std::size_t child = parts[glyph][next++];
            // Meeting an open glyph closes a loop, as when 5 uses 9 and 9 uses 5. Meeting a
            // finished one is fine: many accented letters may share one base glyph.
            if (state[child] == kOpen) return false;
            if (state[child] == kNew) {
                state[child] = kOpen;
                stack.push_back({child, 0});
            }
        }
    }
    return true;
}

std::string CheckTrueTypeOutlines(const Bytes& b, const Table& loca, const Table& glyf,
                                  int numGlyphs, int locFormat) {
    const u64 entry = locFormat == 0 ? 2 : 4;
    // One entry more than there are glyphs, because a glyph ends where the next one starts. 100
    // glyphs need 202 bytes in the short format and 404 in the long one.
    if (u64{loca.length} < (u64(numGlyphs) + 1) * entry) return "glyph location table too short";
    const auto location = [&](u64 g) -> u64 {
        // The short format stores half the offset: 150 stands for byte 300 of the glyf table.
        return locFormat == 0 ? u64{b.U16(loca.offset + 2 * g)} * 2 : u64{b.U32(loca.offset + 4 * g)};
    };
    std::vector<std::vector<std::uint16_t>> parts(static_cast<std::size_t>(numGlyphs));
    bool anyComposite = false;
    for (int g = 0; g < numGlyphs; ++g) {
        const u64 start = location(static_cast<u64>(g));
        const u64 end = location(static_cast<u64>(g) + 1);
        if (end < start || end > glyf.length) return Describe("glyph outline outside the glyf table, glyph", static_cast<u64>(g));
        // Equal offsets mean a glyph without an outline, such as a space.
        if (end == start) continue;
        auto& list = parts[static_cast<std::size_t>(g)];
        // Fills list with the glyph's components as it goes, ready for the loop check once every
        // glyph has been read.
        const std::string problem = CheckTrueTypeGlyph(b, glyf.offset + start, end - start, numGlyphs, list);
        if (!problem.empty()) return problem + Describe(", glyph", static_cast<u64>(g));
        anyComposite = anyComposite || !list.empty();
    }
    if (anyComposite && !CompositesAreAcyclic(parts)) return "composite outlines refer to each other in a loop";
    return {};
}

// stbtt__GetGlyphGPOSInfoAdvance and its coverage and class helpers.
bool CoverageIsSound(const Bytes& b, u64 at, u64 bound, std::int64_t& maxIndex) {
    // maxIndex returns the highest coverage index a glyph can get, or -1 when none is covered.
    // GposIsSound needs it to bound the pair set array.
    maxIndex = -1;
    if (at + 4 > bound) return false;
    const std::uint32_t format = b.U16(at);
    const u64 count = b.U16(at + 2);
    if (format == 1) {
        if (at + 4 + 2 * count > bound) return false;
        maxIndex = static_cast<std::int64_t>(count) - 1;
    } else if (format == 2) {
        if (at + 4 + 6 * count > bound) return false;
        for (u64 r = 0; r < count; ++r) {
            const u64 record = at + 4 + 6 * r;
            const std::int64_t first = b.U16(record), last = b.U16(record + 2), base = b.U16(record + 4);
            // Each range gives its first glyph the index base and counts up: glyphs 40 to 49 with
            // base 10 reach index 19. Ranges that end before they start match nothing and are
            // passed over.
            if (last >= first && base + last - first > maxIndex) maxIndex = base + last - first;
        }
    }
    return true;  // other formats are skipped by stb without further reads
}

bool ClassDefIsSound(const Bytes& b, u64 at, u64 bound) {
    if (at + 2 > bound) return false;
    const std::uint32_t format = b.U16(at);
    // Format 1 lists one class per glyph, two bytes each; format 2 lists six-byte ranges. The test
    // before && makes sure the count itself lies inside the table.
    if (format == 1) return at + 6 <= bound && at + 6 + 2 * u64{b.U16(at + 4)} <= bound;
    if (format == 2) return at + 4 <= bound && at + 4 + 6 * u64{b.U16(at + 2)} <= bound;
    return true;
}

bool GposIsSound(const Bytes& b, const Table& gpos) {
    const u64 base = gpos.offset;
    // Every offset below is checked against the end of the whole GPOS table, since its nested
    // parts carry no length of their own. False makes Validate drop GPOS.
    const u64 bound = gpos.end();
    if (gpos.length < 4) return false;
    if (b.U16(base) != 1 || b.U16(base + 2) != 0) return true;  // stb ignores other versions
    if (gpos.length < 10) return false;
    const u64 list = base + b.U16(base + 8);
    if (list + 2 > bound) return false;
    const u64 lookups = b.U16(list);
    if (list + 2 + 2 * lookups > bound) return false;
    for (u64 i = 0; i < lookups; ++i) {
        const u64 lookup = list + b.U16(list + 2 + 2 * i);
        if (lookup + 6 > bound) return false;
        if (b.U16(lookup) != 2) continue;  // only pair adjustment is read
        const u64 subtables = b.U16(lookup + 4);
        if (lookup + 6 + 2 * subtables > bound) return false;
        for (u64 s = 0; s < subtables; ++s) {
            const u64 table = lookup + b.U16(lookup + 6 + 2 * s);
            // These 8 bytes hold the format, the coverage offset and the two value formats.
            if (table + 8 > bound) return false;
            std::int64_t maxIndex = -1;
            if (!CoverageIsSound(b, table + b.U16(table + 2), bound, maxIndex)) return false;
            // With no glyph covered, stb never gets as far as the pair data.
            if (maxIndex < 0) continue;
            const std::uint32_t format = b.U16(table);
            if (b.U16(table + 4) != 4 || b.U16(table + 6) != 0) continue;  // stb stops at other value formats
            if (format == 1) {
                const u64 sets = b.U16(table + 8);
                // stb uses the coverage index directly as the pair set number, so a highest index
                // of 19 needs at least 20 sets.
                if (static_cast<u64>(maxIndex) >= sets) return false;
                if (table + 10 + 2 * sets > bound) return false;
                for (u64 k = 0; k < sets; ++k) {
                    const u64 pairs = table + b.U16(table + 10 + 2 * k);
                    // A pair set is a two-byte count and then four bytes per pair: the second
                    // glyph and one advance. That size holds only for the value formats let
                    // through above.
                    if (pairs + 2 > bound || pairs + 2 + 4 * u64{b.U16(pairs)} > bound) return false;
                }
            } else if (format == 2) {
                if (table + 16 > bound) return false;
                if (!ClassDefIsSound(b, table + b.U16(table + 8), bound)) return false;
                if (!ClassDefIsSound(b, table + b.U16(table + 10), bound)) return false;
                // A class matrix with one two-byte advance per cell: 3 first classes by 5 second
                // classes take 30 bytes.
                const u64 records = u64{b.U16(table + 12)} * b.U16(table + 14);
                if (table + 16 + 2 * records > bound) return false;
            }
        }
    }
    return true;
}

// stbtt__GetGlyphKernInfoAdvance: the first subtable's pair list.
bool KernIsSound(const Bytes& b, const Table& kern) {
    if (kern.length < 4) return false;
    // Without any subtable there are no pairs to read.
    if (b.U16(kern.offset + 2) < 1) return true;
    if (kern.length < 12) return false;
    // The pairs start 18 bytes in and take 6 bytes each, so 10 pairs need a table of 78 bytes.
    return u64{kern.offset} + 18 + 6 * u64{b.U16(kern.offset + 10)} <= kern.end();
}

}  // namespace

// Works from the outside in: directory, required tables, outlines, character map, kerning. The
// tables are filled in along the way, so they may be half set after a failure and mean something
// only when ok is true. The span is writable because the format 4 check rewrites its search
// fields.
FontCheck FontFileValidator::Validate(std::span<std::uint8_t> data) {
    FontCheck result;
    Bytes b(data);
    const auto fail = [&](std::string why) {
        result.ok = false;
        result.error = std::move(why);
        return result;
    };
    if (b.size() < 12) return fail("file too small to be a font");
    // stb holds offsets as int, and InitFont casts them to that, so every position must fit in 31
    // bits.
    if (b.size() > 0x7FFFFFFF) return fail("file too large to be a font");
    const std::uint32_t version = b.U32(0);
    if (version == Tag("ttcf")) return fail("font collections are not supported; ship a single face");
    if (version != 0x00010000 && version != Tag("true") && version != Tag("OTTO")) {
        return fail("not an OpenType or TrueType font");
    }
    const u64 numTables = b.U16(4);
    // The records follow the 12-byte header at 16 bytes each; 10 tables end at byte 172.
    if (numTables == 0 || !b.Has(12, 16 * numTables)) return fail("table directory truncated");

    // stbtt__find_table takes the first record with a tag; so do we.
    Table cmap, head, hhea, hmtx, maxp, loca, glyf, cff, kern, gpos, cff2;
    for (u64 i = 0; i < numTables; ++i) {
        const u64 record = 12 + 16 * i;
        const std::uint32_t tag = b.U32(record);
        // A record is tag, checksum, offset and length; the checksum is not looked at.
        Table table{b.U32(record + 8), b.U32(record + 12)};
        // Applies to tables of any tag, even those not used later, so the code below can rely on
        // each table lying inside the file.
        if (!b.Has(table.offset, table.length)) return fail("a table lies outside the file");
        if (table.offset == 0) continue;  // offset 0 is the directory itself, never a table
        Table* slot = nullptr;
        switch (tag) {
            case Tag("cmap"): slot = &cmap; break;
            case Tag("head"): slot = &head; break;
            case Tag("hhea"): slot = &hhea; break;
            case Tag("hmtx"): slot = &hmtx; break;
            case Tag("maxp"): slot = &maxp; break;
            case Tag("loca"): slot = &loca; break;
            case Tag("glyf"): slot = &glyf; break;
            case Tag("CFF "): slot = &cff; break;
            case Tag("CFF2"): slot = &cff2; break;
            case Tag("kern"): slot = &kern; break;
            case Tag("GPOS"): slot = &gpos; break;
            default: break;
        }
        if (slot && !slot->present()) *slot = table;
    }
    if (!cmap.present() || !head.present() || !hhea.present() || !hmtx.present() || !maxp.present()) {
        return fail("a required table (cmap, head, hhea, hmtx, maxp) is missing");
    }
    // These minimum lengths cover the fixed fields read below, such as the location format at byte
    // 50 of head and the metric count at byte 34 of hhea.
    if (head.length < 54) return fail("head table truncated");
    if (hhea.length < 36) return fail("hhea table truncated");
    if (maxp.length < 6) return fail("maxp table truncated");

    FontTables& t = result.tables;
    t.cmap = cmap.offset; t.head = head.offset; t.hhea = hhea.offset;
    t.hmtx = hmtx.offset; t.maxp = maxp.offset;
    t.numGlyphs = static_cast<int>(b.U16(maxp.offset + 4));
    t.unitsPerEm = static_cast<int>(b.U16(head.offset + 18));
    t.indexToLocFormat = static_cast<int>(b.U16(head.offset + 50));
    if (t.numGlyphs < 1) return fail("the font has no glyphs");
    // The lower limit also keeps Font::ScaleForPixelSize from dividing by zero.
    if (t.unitsPerEm < 16 || t.unitsPerEm > 16384) return fail(Describe("implausible units per em", static_cast<u64>(t.unitsPerEm)));

    // stbtt_GetGlyphHMetrics
    const u64 longMetrics = b.U16(hhea.offset + 34);
    // Glyphs past the long metrics reuse the last long one's advance, so at least one must exist.
    if (longMetrics < 1) return fail("no horizontal metrics");
    const u64 shortMetrics = u64(t.numGlyphs) > longMetrics ? u64(t.numGlyphs) - longMetrics : 0;
    // Long entries take 4 bytes and the remaining glyphs 2 each: 1000 glyphs with 900 long metrics
    // need 3600 + 200 = 3800 bytes.
    if (4 * longMetrics + 2 * shortMetrics > hmtx.length) return fail("horizontal metrics truncated");

    // Outlines.
    if (glyf.present()) {
        if (!loca.present()) return fail("TrueType outlines without a glyph location table");
        if (t.indexToLocFormat > 1) return fail("unknown glyph location format");
        // Checks every glyph of the font up front, so drawing one later needs no further checks of
        // its own.
        const std::string problem = CheckTrueTypeOutlines(b, loca, glyf, t.numGlyphs, t.indexToLocFormat);
        if (!problem.empty()) return fail(problem);
        t.loca = loca.offset;
        // A non-zero glyf offset is what makes InitFont take the TrueType path; when a font has
        // both kinds of outline, CFF is left unset.
        t.glyf = glyf.offset;
    } else if (cff.present()) {
        // Only the size of the header is checked here. InitFont parses the rest through stb's
        // bounded buffer, which is why cffLength is handed on.
        if (cff.length < 4) return fail("CFF table truncated");
        t.cff = cff.offset;
        t.cffLength = cff.length;
    } else if (cff2.present()) {
        return fail("CFF2 (variable) outlines are not supported");
    } else {
        return fail("the font has no outlines (neither glyf nor CFF)");
    }

    // stbtt_InitFont's choice of character map: the last Unicode subtable listed.
    if (cmap.length < 4) return fail("cmap table truncated");
    const u64 subtables = b.U16(cmap.offset + 2);
    if (4 + 8 * subtables > cmap.length) return fail("cmap subtable list truncated");
    u64 chosen = 0;
    for (u64 i = 0; i < subtables; ++i) {
        const u64 record = cmap.offset + 4 + 8 * i;
        const std::uint32_t platform = b.U16(record), encoding = b.U16(record + 2);
        // Platform 0 is Unicode, and platform 3 is Windows, where encoding 1 covers the basic
        // plane and 10 the full range. There is no break, so a later match replaces an earlier
        // one.
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            chosen = cmap.offset + u64{b.U32(record + 4)};
        }
    }
    // 0 can only mean that nothing matched, because the cmap offset added above is never 0.
    if (chosen == 0) return fail("no Unicode character map");
    const std::string mapProblem = CheckCmapSubtable(b, chosen, cmap.end());
    if (!mapProblem.empty()) return fail(mapProblem);
    // The cast loses nothing: the check above proved that the subtable starts inside the cmap
    // table, and so inside the file.
    t.indexMap = static_cast<std::uint32_t>(chosen);

    // Kerning is a nicety: broken kerning data is dropped, not fatal.
    if (gpos.present() && GposIsSound(b, gpos)) t.gpos = gpos.offset;
    // The two kerning tables are judged separately, so a font whose GPOS is dropped can still kern
    // through this one. An offset left at 0 tells Font that the table is absent.
    if (kern.present() && KernIsSound(b, kern)) t.kern = kern.offset;

    result.ok = true;
    return result;
}

}  // namespace engine
