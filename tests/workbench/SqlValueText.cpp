/*
 * Renders a SqlValue as a short kind-tagged string, so tests can compare parameter lists with
 * EXPECT_EQ and read them in failure output; sqlValueTexts applies the same rendering to each
 * value in order.
 */
#include "SqlValueText.h"

#include <sstream>

namespace dravik {

std::string sqlValueText(const SqlValue& value)
{
    // std::visit picks the branch by the alternative the variant holds; the final else takes
    // whatever type is left and renders it as a day and a tick count joined by '+'.
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, SqlNull>)
                return "null";
            else if constexpr (std::is_same_v<T, SqlScaledInt>)
                return v.scale == 0 ? "int:" + std::to_string(v.value)
                                    : "scaled:" + std::to_string(v.value) + "/" + std::to_string(v.scale);
            else if constexpr (std::is_same_v<T, double>) {
                std::ostringstream out;
                // Seventeen significant digits are enough to print any double so that it reads
                // back unchanged, so 0.1 shows as 0.10000000000000001 and two nearly equal doubles
                // never render alike.
                out.precision(17);
                out << "double:" << v;
                return out.str();
            } else if constexpr (std::is_same_v<T, SqlText>)
                return "text:" + std::string(v.bytes);
            else if constexpr (std::is_same_v<T, SqlBlob>)
                return std::string(v.text ? "blob:memo:" : "blob:binary:") + std::string(v.bytes);
            else if constexpr (std::is_same_v<T, SqlDate>)
                return "date:" + std::to_string(v.day);
            else if constexpr (std::is_same_v<T, SqlTime>)
                return "time:" + std::to_string(v.ticks);
            else
                return "timestamp:" + std::to_string(v.day) + "+" + std::to_string(v.ticks);
        },
        value);
}

std::vector<std::string> sqlValueTexts(const std::vector<SqlValue>& values)
{
    std::vector<std::string> texts;
    for (const SqlValue& value : values)
        texts.push_back(sqlValueText(value));
    return texts;
}

} // namespace dravik
