#include "FormMainFixture.h"
#include "MemoryProvider.h"
#include "NavigatorClicks.h"
#include "ResultSetFixture.h"

namespace {

using dravik::TNavButtonStyle;

// The window's bar over ClientDataSet1, fed by the test's provider and
// clicked through the window.
class FormMainNavigator : public FormMainFixture {
protected:
    void SetUp() override
    {
        FormMainFixture::SetUp();
        create();
        provider.fields = { dravik::fieldDef("ID", dravik::FieldType::ftInteger, 0, true),
            dravik::fieldDef("NAME", dravik::FieldType::ftString, 20) };
        provider.rows = { { "1", "Ann" }, { "2", "Bob" }, { "3", "Cid" } };
        form->ClientDataSet1.setProvider(&provider);
        // The rows come from memory, not through the window's connection.
        form->ClientDataSet1.setLoadRunner({});
        // A plain apply in place of the window's write-back.
        form->ClientDataSet1.setAfterPost({});
        form->ClientDataSet1.setAfterPost([](dravik::ClientDataSet& set) { set.apply(0); });
    }

    // The window, and with it the result set, goes before the provider.
    void TearDown() override { form.reset(); }

    TNavButton* button(TNavButtonStyle style) const { return navButton(*form, style); }
    void click(TNavButtonStyle style) { clickNavButton(*form, style); }

    std::string currentId() const
    {
        return form->ClientDataSet1.displayText(form->ClientDataSet1.currentIndex(), 0);
    }

    dravik::MemoryProvider provider;
};

TEST_F(FormMainNavigator, FollowsTheResultSetFromOpeningToClosing)
{
    EXPECT_FALSE(button(TNavButtonStyle::nbsNext)->isEnabled());
    form->ClientDataSet1.open();
    EXPECT_TRUE(button(TNavButtonStyle::nbsNext)->isEnabled());
    EXPECT_FALSE(button(TNavButtonStyle::nbsPrior)->isEnabled());
    click(TNavButtonStyle::nbsLast);
    EXPECT_EQ(currentId(), "3");
    click(TNavButtonStyle::nbsSaveBookmark);
    click(TNavButtonStyle::nbsFirst);
    EXPECT_TRUE(button(TNavButtonStyle::nbsRestoreBookmark)->isEnabled());

    // Running a statement again closes and reopens the result: the bookmark is gone.
    form->ClientDataSet1.close();
    for (int i = 0; i < form->DBNavigator1->buttonCount(); ++i)
        EXPECT_FALSE(form->DBNavigator1->button(i)->isEnabled()) << i;
    form->ClientDataSet1.open();
    EXPECT_FALSE(button(TNavButtonStyle::nbsRestoreBookmark)->isEnabled());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormMainNavigator, ErrorsOfItsButtonsGoToTheWindowsErrorDisplay)
{
    form->ClientDataSet1.open();
    provider.answer = dravik::MemoryProvider::Answer::fail;
    click(TNavButtonStyle::nbsEdit);
    form->ClientDataSet1.fieldByName("NAME").setText("kept");
    click(TNavButtonStyle::nbsPost);
    EXPECT_TRUE(errors.isEmpty());
    click(TNavButtonStyle::nbsRefresh);
    EXPECT_EQ(errors, QStringList { QStringLiteral("Must apply updates before refreshing data.") });
}

} // namespace
