/*
 * Holds one process-wide LeadBytes that is filled from the locale's code set on first use and that
 * setSystem() overwrites in place.
 */
#include "platform/LeadBytes.h"

#include "platform/CodePage.h"

namespace dravik {

namespace {

LeadBytes& current()
{
    static LeadBytes bytes = [] {
        try {
            return CodePage(CodePage::localeCodeSet()).leadBytes();
        } catch (const ECodePageError&) {
            // A code set that CodePage rejects leaves no lead bytes.
            return LeadBytes();
        }
    }();
    return bytes;
}

} // namespace

const LeadBytes& LeadBytes::system()
{
    return current();
}

void LeadBytes::setSystem(const LeadBytes& leadBytes)
{
    current() = leadBytes;
}

} // namespace dravik
