#include "FormMainFixture.h"
#include "MemoryProvider.h"
#include "ResultSetFixture.h"
#include "widgets/TNavButton.h"
#include "widgets/TRecordNavigator.h"

namespace {

using dravik::TNavButtonStyle;

// The window's bar over a result set fed by the test's provider, clicked
// through the window.
class FormMainNavigator : public FormMainFixture {
protected:
    void SetUp() override
    {
        FormMainFixture::SetUp();
        create();
        provider.fields = { dravik::fieldDef("ID", dravik::FieldType::ftInteger, 0, true),
            dravik::fieldDef("NAME", dravik::FieldType::ftString, 20) };
        provider.rows = { { "1", "Ann" }, { "2", "Bob" } };
        data.setProvider(&provider);
        data.setAfterPost([](dravik::ClientDataSet& set) { set.apply(0); });
        form->DBNavigator1->setDataSet(&data);
        data.open();
    }

    // The bar lets go of the result set before it goes.
    void TearDown() override { form->DBNavigator1->setDataSet(nullptr); }

    void click(TNavButtonStyle style)
    {
        const auto index = std::find(std::begin(dravik::kNavButtons), std::end(dravik::kNavButtons), style)
            - std::begin(dravik::kNavButtons);
        TNavButton* button = form->DBNavigator1->button(static_cast<int>(index));
        QWindow* window = form->windowHandle();
        QTest::mouseClick(
            window, Qt::LeftButton, {}, window->mapFromGlobal(button->mapToGlobal(QPoint(12, 12))));
    }

    dravik::MemoryProvider provider;
    dravik::ClientDataSet data;
};

TEST_F(FormMainNavigator, ErrorsOfItsButtonsGoToTheWindowsErrorDisplay)
{
    provider.answer = dravik::MemoryProvider::Answer::fail;
    click(TNavButtonStyle::nbsEdit);
    data.fieldByName("NAME").setText("kept");
    click(TNavButtonStyle::nbsPost);
    EXPECT_TRUE(errors.isEmpty());
    click(TNavButtonStyle::nbsRefresh);
    EXPECT_EQ(errors, QStringList { QStringLiteral("Must apply updates before refreshing data.") });
}

} // namespace
