#include "widgets/TNavDataLink.h"

namespace dravik {

TNavDataLink::TNavDataLink(ClientDataSet& dataSet, RecordNavigation& navigation)
    : dataSet_(dataSet)
    , navigation_(navigation)
{
    dataSet_.addObserver(this);
}

TNavDataLink::~TNavDataLink()
{
    dataSet_.removeObserver(this);
}

// Ending an edit, by post or cancel, also changes the rows as the bar reads
// them; beginning one does not.
void TNavDataLink::editStateChanged()
{
    navigation_.editingChanged();
    if (!dataSet_.editing())
        navigation_.dataChanged();
}

} // namespace dravik
