#include "linux/command_line_warnings.h"

#include <utility>

#include "params/command_line.h"
#include "params/number_extent.h"
#include "params/number_reading.h"
#include "params/parameter_bytes.h"
#include "linux/program_messages.h"
#include "linux/rest_points.h"
#include "linux/text_echo.h"

namespace {

bool Overlaps(const AcceptedSpan& span, std::int64_t low, std::int64_t high) {
    return span.any && span.low <= high && low <= span.high;
}

bool Holds(const AcceptedSpan& span, std::int64_t low, std::int64_t high) {
    return span.any && span.low <= low && high <= span.high;
}

// RoundToInt32 gives -2147483648 for every value outside the 32-bit range,
// and for the values that round to -2^31 itself: those from -2^31 - 0.5 to
// -2^31 + 0.5 (a half goes to the even 2^31). With the significand's top bit
// set, they are exponent -32 up to 2^31 + 0.5, and -33 from 2^31 - 0.5.
bool OutsideInt32(const ReadingValue& value) {
    if (RoundToInt32(value) != std::numeric_limits<std::int32_t>::min()) {
        return false;
    }
    constexpr std::uint64_t Top = std::uint64_t{1} << 63;
    const bool fromMinimum = value.exponent == -32 && value.significand <= Top + (std::uint64_t{1} << 31);
    const bool toMinimum = value.exponent == -33 && value.significand >= 0xFFFFFFFF00000000U;
    return !value.negative || !(fromMinimum || toMinimum);
}

// Whether low to high meets start to start + extent, both ends included.
bool Meets(std::int64_t low, std::int64_t high, std::int32_t start, std::int32_t extent) {
    return low <= std::int64_t{start} + extent && start <= high;
}

// A monitor's own rectangle with WIDTH, HEIGHT or both one larger, as a
// monitor's width and height would be written: the column or row past its
// edge belongs to the rectangle, and it is worth a word where it lies on
// another monitor, as the pointer then goes onto it.
std::optional<std::string> OnePastWarning(const TrapArea& area, const std::vector<Monitor>& monitors, Position origin) {
    for (const Monitor& monitor : monitors) {
        const TrapArea m = MonitorTrapArea(monitor, origin);
        const std::int64_t wider = std::int64_t{area.WIDTH} - m.WIDTH;
        const std::int64_t higher = std::int64_t{area.HEIGHT} - m.HEIGHT;
        if (area.X != m.X || area.Y != m.Y || wider < 0 || wider > 1 || higher < 0 || higher > 1 ||
            wider + higher == 0) {
            continue;
        }
        const std::int64_t right = std::int64_t{area.X} + area.WIDTH;
        const std::int64_t bottom = std::int64_t{area.Y} + area.HEIGHT;
        bool onAnother = false;
        for (const Monitor& other : monitors) {
            if (&other == &monitor) {
                continue;
            }
            const TrapArea o = MonitorTrapArea(other, origin);
            const bool column = wider == 1 && Meets(right, right, o.X, o.WIDTH) && Meets(area.Y, bottom, o.Y, o.HEIGHT);
            const bool row = higher == 1 && Meets(bottom, bottom, o.Y, o.HEIGHT) && Meets(area.X, right, o.X, o.WIDTH);
            onAnother = onAnother || column || row;
        }
        if (onAnother) {
            const char* const pixels = wider + higher == 2 ? "column and one row" : wider == 1 ? "column" : "row";
            return FillMessage(OnePastMonitorMessage, {std::to_string(area.X), std::to_string(area.Y),
                                                       std::to_string(area.WIDTH), std::to_string(area.HEIGHT), pixels,
                                                       EchoText(monitor.name), MonitorCommand(monitor, origin)});
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ParameterWarning(std::string_view name, std::u16string_view parameter) {
    // The reading's own conversion (ParameterValue's), so that the bytes
    // measured are the bytes read.
    const std::string bytes =
        WithParameterBytes(TextView{parameter.data(), parameter.size()}, std::string(),
                           [](const char* converted, std::size_t length) { return std::string(converted, length); });
    const NumberExtent extent = MeasureNumber(bytes.data(), bytes.size());
    const std::string shown = EchoText(EncodeUtf8(parameter));
    if (!extent.found) {
        return FillMessage(NoNumberMessage, {name, shown});
    }
    const ReadingValue reading = ReadNumber(bytes.data(), bytes.size());
    const std::int32_t value = RoundToInt32(reading);
    // What follows the number cannot change that.
    if (OutsideInt32(reading)) {
        return FillMessage(OutOfRangeMessage, {name, shown, std::to_string(value)});
    }
    if (extent.used == bytes.size()) {
        return std::nullopt;
    }
    return FillMessage(PartNumberMessage,
                       {name, shown, EchoText(std::string_view(bytes).substr(0, extent.used)), std::to_string(value)});
}

std::vector<std::string> ParameterWarnings() {
    constexpr const char* Names[] = {"X", "Y", "WIDTH", "HEIGHT"};
    std::vector<std::string> lines;
    for (std::int32_t n = 1; n <= 4; ++n) {
        const TextView text = ParameterByNumber(n);
        if (std::optional<std::string> warning =
                ParameterWarning(Names[n - 1], std::u16string_view(text.units, text.length))) {
            lines.push_back(std::move(*warning));
        }
    }
    return lines;
}

std::vector<std::string> AreaWarnings(const TrapArea& area, const std::vector<Monitor>& monitors, Position origin) {
    std::vector<std::string> lines;
    if (!AxisHasRest(area.X, area.WIDTH)) {
        lines.push_back(FillMessage(NoRestingColumnMessage, {std::to_string(area.X), std::to_string(area.WIDTH)}));
    }
    if (!AxisHasRest(area.Y, area.HEIGHT)) {
        lines.push_back(FillMessage(NoRestingRowMessage, {std::to_string(area.Y), std::to_string(area.HEIGHT)}));
    }
    const AcceptedSpan columns = AcceptedOnAxis(area.X, area.WIDTH);
    const AcceptedSpan rows = AcceptedOnAxis(area.Y, area.HEIGHT);
    // A rectangle with nothing inside is told by the lines above.
    if (!columns.any || !rows.any) {
        return lines;
    }
    if (std::optional<std::string> onePast = OnePastWarning(area, monitors, origin)) {
        lines.push_back(std::move(*onePast));
    }
    bool coversAny = false;
    bool holdsAll = true;
    for (const Monitor& monitor : monitors) {
        // A monitor's rectangle holds 16-bit values, so its edges do not wrap.
        const TrapArea m = MonitorTrapArea(monitor, origin);
        const std::int64_t right = std::int64_t{m.X} + m.WIDTH;
        const std::int64_t bottom = std::int64_t{m.Y} + m.HEIGHT;
        coversAny = coversAny || (Overlaps(columns, m.X, right) && Overlaps(rows, m.Y, bottom));
        holdsAll = holdsAll && Holds(columns, m.X, right) && Holds(rows, m.Y, bottom);
    }
    if (coversAny && !holdsAll) {
        return lines;
    }
    lines.push_back(FillMessage(coversAny ? WholeDesktopMessage : OffMonitorsMessage,
                                {std::to_string(area.X), std::to_string(area.Y), std::to_string(area.WIDTH),
                                 std::to_string(area.HEIGHT)}));
    return lines;
}

std::string OtherTethraWarning(long pid) {
    return FillMessage(OtherTethraMessage, {std::to_string(pid)});
}
