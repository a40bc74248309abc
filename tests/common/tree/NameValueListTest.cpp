#include "common/tree/NameValueList.h"
#include "common/foundation/XmlNode.h"
#include "tests/support/TestSupport.h"

TEST(NameValueList, ReadsAQueryAndKeepsTheFirstOfANameTwiceGiven) {
    CNameValueList list;
    list.ParseQuery("? a = 1 & b=12x&a=3&");
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetValueOr("a"), " 1 ");
    EXPECT_EQ(list.GetValueInt("b"), 12);
    EXPECT_EQ(list.GetValueInt("B", -1), -1);
}

TEST(NameValueList, KeepsEveryNameThroughXml) {
    CNameValueList list;
    for (const char* name : {"plain", "with blank", "", "_Set", "plain"})
        list.Add(name, QString::number(list.GetCount()));
    CXmlNode element("Options");
    list.WriteXml(element);

    CNameValueList read;
    read.ReadXml(element);
    EXPECT_TRUE(read == list);
    EXPECT_EQ(read.RemoveByName("plain"), 2);
    EXPECT_EQ(element.GetChild(1)->GetName(), "_Par");

    // Older files carry such names in "_Set" elements.
    CXmlNode older;
    ASSERT_TRUE(older.Parse(R"(<Options><_Set Nm="a b" Val="1" /><_Par Nm="c" Val="2" /><d Val="3" /></Options>)"));
    read.ReadXml(*older.GetChild(0));
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_EQ(read.GetValueOr("a b"), "1");
    EXPECT_EQ(read.GetValueOr("c"), "2");
    EXPECT_EQ(read.GetValueOr("d"), "3");
}
