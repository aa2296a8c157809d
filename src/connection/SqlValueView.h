#pragma once

#include "platform/DateTimeValue.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace dravik {

// A CHAR value as read with "Trim Char": without its trailing blanks.
inline std::string_view withoutTrailingBlanks(std::string_view text)
{
    const auto last = text.find_last_not_of(' ');
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

// Where one column's value lies in a cursor's row buffer, read with the same
// accessors as the row's: a reader that copies many rows resolves the places
// once and then reads each value without a call through the driver. A place
// stays valid for the cursor's life; each fetch refills it. An accessor that
// does not fit the form reads 0 or empty, so a reader matches forms first.
class SqlValueView {
public:
    enum class Form : std::uint8_t {
        none, // no place to read: use the row's accessors
        int16,
        int32,
        int64,
        boolean,
        float32,
        float64,
        fixedText, // `length` bytes
        paddedText, // `length` bytes, read without their trailing blanks
        varyingText, // a 16-bit length, then the bytes
        date, // the driver's day count, `dayOffset` from the day number
        time,
        timestamp, // day count as for date, then the ticks
    };

    SqlValueView() = default;
    SqlValueView(Form form, const char* data, const short* nullIndicator, std::uint32_t length = 0,
        std::int32_t dayOffset = 0)
        : data_(data)
        , nullIndicator_(nullIndicator)
        , length_(length)
        , dayOffset_(dayOffset)
        , form_(form)
    {
    }

    Form form() const { return form_; }
    // Null when the driver's indicator is negative.
    bool isNull() const { return *nullIndicator_ < 0; }

    std::int64_t asInt64() const
    {
        switch (form_) {
        case Form::int16:
            return load<std::int16_t>();
        case Form::int32:
            return load<std::int32_t>();
        case Form::int64:
            return load<std::int64_t>();
        case Form::boolean:
            return load<unsigned char>() != 0 ? 1 : 0;
        default:
            return 0;
        }
    }
    double asDouble() const
    {
        return form_ == Form::float32 ? load<float>() : form_ == Form::float64 ? load<double>() : 0.0;
    }
    std::string_view asBytes() const
    {
        switch (form_) {
        case Form::fixedText:
            return { data_, length_ };
        case Form::paddedText:
            return withoutTrailingBlanks({ data_, length_ });
        case Form::varyingText:
            return { data_ + sizeof(std::uint16_t), load<std::uint16_t>() };
        default:
            return {};
        }
    }
    std::int32_t asDate() const
    {
        return form_ == Form::date || form_ == Form::timestamp ? load<std::int32_t>() + dayOffset_ : 0;
    }
    std::uint32_t asTime() const
    {
        return form_ == Form::time     ? load<std::uint32_t>()
            : form_ == Form::timestamp ? load<std::uint32_t>(sizeof(std::int32_t))
                                       : 0;
    }
    DayTicks asTimestamp() const
    {
        if (form_ == Form::date)
            return { asDate(), 0 };
        return form_ == Form::timestamp ? DayTicks { asDate(), asTime() } : DayTicks {};
    }

private:
    template <typename T> T load(std::size_t at = 0) const
    {
        T value;
        std::memcpy(&value, data_ + at, sizeof value);
        return value;
    }

    const char* data_ = nullptr;
    const short* nullIndicator_ = nullptr;
    std::uint32_t length_ = 0;
    std::int32_t dayOffset_ = 0;
    Form form_ = Form::none;
};

} // namespace dravik
