#include "common/foundation/Text.h"
#include "common/foundation/XmlNode.h"
#include "common/foundation/XmlText.h"
#include "common/foundation/XmlTokenizer.h"
#include "tests/support/TestSupport.h"

using namespace Qt::StringLiterals;

namespace {

CXmlNode Parsed(const QString& xml) {
    CXmlNode document;
    EXPECT_TRUE(document.ParseFragment(xml)) << xml.toStdString();
    return document;
}

QString Nested(int depth) {
    return QString("<a>").repeated(depth) + QString("</a>").repeated(depth);
}

// The documents that come out of a stream, each as its name and text.
QStringList Tokenize(const QByteArray& stream) {
    CXmlNode root;
    CXmlTokenizer tokenizer(root);
    QStringList documents;
    for (const char byte : stream) {
        if (tokenizer.PutChar(byte) == CXmlTokenizer::Result::Complete) {
            documents += root.GetChild(0)->GetName() + u'=' + root.GetChild(0)->GetText();
            root.Clear();
        }
    }
    return documents;
}

} // namespace

TEST(Xml, WritesOneElementALineExceptInsideText) {
    CXmlNode document;
    CXmlNode* root = document.AddChild("Root");
    root->SetAttributeHex("C", 0xAB);
    root->SetAttributeHex64("Id", 0xAB, true);
    root->AddChild("List")->AddChild("X")->SetAttributeDouble("a", 1.25);
    root->AddChild("T", "a<b")->AddChild("U")->AddChild("V");
    EXPECT_EQ(document.GetXml(), "<Root C=\"000000AB\" Id=\"ab\">\r\n"
                                 "  <List>\r\n"
                                 "    <X a=\"1.25\" />\r\n"
                                 "  </List>\r\n"
                                 "  <T>a&lt;b<U><V /></U></T>\r\n"
                                 "</Root>\r\n");
}

TEST(Xml, AnyTextSurvivesWritingAndPassesXmllint) {
    CXmlNode document;
    CXmlNode* root = document.AddChild("Root");
    for (const char* text : {": ", " ", "\r\n", "\ta\r\nb\n ", "<>&\"'&amp;", "é€😀", "]]>", "<![CDATA[open",
                             "<![CDATA[a]]><Evil/>", "<![CDATA[a]]><Evil/><![CDATA[b]]>"}) {
        root->AddChild("Leaf", text)->SetAttribute("a", text);
        root->AddChild("Parent", text)->AddChild("Child")->AddChild("Grandchild", text);
    }
    EXPECT_EQ(Parsed(document.GetXml()), document);
    const ToolResult lint = RunTool("xmllint", {"--noout", "-"}, document.GetXml().toUtf8());
    EXPECT_EQ(lint.exitCode, 0) << lint.errors.toStdString();

    // U+FEFF is a mark only at the very start of a file.
    CXmlNode marked;
    marked.AddChild(u"\uFEFFName"_s, u"\uFEFFtext"_s)->SetAttribute("a", u"\uFEFF"_s);
    EXPECT_EQ(Parsed(marked.GetXml()), marked);
}

TEST(Xml, CDataIsWrittenRawAndReadBackAsItsContent) {
    const QString content = "<Txt>a]]>b</Txt>\r\n";
    CXmlNode filter("Filter");
    filter.SetText(MakeCData(content));
    EXPECT_TRUE(filter.GetXml().startsWith("<Filter><![CDATA[<Txt>"));
    EXPECT_EQ(Parsed(filter.GetXml()).GetChild(0)->GetText(), content);
}

TEST(Xml, NamesCannotBreakTheDocument) {
    CXmlNode node("Node");
    for (const char* name : {"1a", "-a", ".a", "a b", "a>", "a\"", "a/b", "a\n"}) {
        EXPECT_EQ(node.AddChild(name), nullptr) << name;
        EXPECT_FALSE(node.SetAttribute(name, "1")) << name;
        EXPECT_FALSE(node.SetName(name)) << name;
    }
    EXPECT_EQ(node.GetXml(), "<Node />\r\n");
}

TEST(Xml, ReadsWhatOtherProgramsWrite) {
    CXmlNode document;
    ASSERT_TRUE(document.Parse(R"(<?xml version="1.0"?><!-- <not> it's -->
        <!DOCTYPE rss [ <!-- it's --> <!ENTITY secret SYSTEM "file:///etc/passwd"> <!ENTITY x "<y>"> ]>
        <rss b='"/>' a = "&#65;&#x1F600;&nbsp;&#0;& <">
          <dc:Date>&secret;</dc:Date >
          <Item>
            <![CDATA[<b>]]><![CDATA[&amp;]]><!-- </Item> -->
          </Item>
        </rss><second> not <read)"));
    ASSERT_EQ(document.GetChildCount(), 1);
    const CXmlNode* rss = document.FindChild("RSS");
    EXPECT_THAT(rss->GetAttributes(),
                testing::ElementsAre(XmlAttribute{"b", "\"/>"}, XmlAttribute{"a", "A😀&nbsp;&#0;& <"}));
    EXPECT_EQ(rss->FindAttribute("A"), nullptr);
    EXPECT_EQ(rss->GetText(), "");
    EXPECT_EQ(document.FindElement("dc:date")->GetText(), "&secret;");
    EXPECT_EQ(rss->GetChild(1)->GetText(), "<b>&amp;");
}

TEST(Xml, MalformedCutOffOrTooDeepTextLeavesAnEmptyDocument) {
    QStringList texts = {"<a></b>", "<a b></a>",    "<a b=1/>",      "</a>",
                         "<1/>",    u"<a>\0</a>"_s, Nested(100'000), Nested(CXmlNode::kMaxDepth + 1)};
    const QString whole = "<a x='1'><b/><!-- c --><![CDATA[d]]></a>";
    for (int length = 0; length < whole.size(); ++length)
        texts += whole.left(length);

    for (const QString& text : texts) {
        CXmlNode document = Parsed(whole);
        EXPECT_FALSE(document.Parse(text)) << text.left(50).toStdString();
        EXPECT_EQ(document, CXmlNode());
    }
    EXPECT_TRUE(CXmlNode().Parse(Nested(CXmlNode::kMaxDepth)));
    EXPECT_FALSE(CXmlNode().ParseFragment("<a/><b>"));
}

TEST(Xml, FilesAreUtf16WithMarkAndTerminatorAndAreReadByTheirDeclaration) {
    const CScratchFolder folder;
    const CXmlNode document = Parsed("<A>é</A>");
    ASSERT_TRUE(document.SaveFile(folder.Path("a.xml")));
    EXPECT_EQ(ContentOf(folder.Path("a.xml")), "\xFF\xFE" + ToUtf16Le("<A>é</A>\r\n") + "\0\0"_ba);

    CXmlNode loaded;
    ASSERT_TRUE(loaded.LoadFile(folder.Path("a.xml")));
    EXPECT_EQ(loaded, document);
    ASSERT_TRUE(loaded.LoadFile(folder.Write("b.xml", "<?xml version='1.0' encoding='UTF-8'?><!--\xFF--><A>é</A>")));
    EXPECT_EQ(loaded, document);
    EXPECT_FALSE(loaded.LoadFile(folder.Path("missing.xml")));

    // Only its terminator was cut, but a file whose last character is broken is damaged.
    const QByteArray whole = ContentOf(folder.Path("a.xml"));
    EXPECT_FALSE(loaded.LoadFile(folder.Write("cut.xml", whole.chopped(1))));
    EXPECT_EQ(loaded, CXmlNode());
    QString text;
    EXPECT_FALSE(ReadTextFile(folder.Path("cut.xml"), text));
    EXPECT_TRUE(ReadTextFile(folder.Path("a.xml"), text));
    EXPECT_EQ(text, "<A>é</A>\r\n");
}

TEST(XmlTokenizer, SplitsBackToBackDocumentsAndRecoversFromErrors) {
    EXPECT_THAT(Tokenize("<?xml version='1.0'?><a>é<a/></a>\r\n\0<b/><c><![CDATA[</c>]]></c>"_ba),
                testing::ElementsAre("a=é", "b=", "c=</c>"));

    const QByteArray mistakes[] = {"<a><b></a>", "</a>",    "<a x='1></a>",      "<a><b", "<a x></a>", "< >",
                                   "<a>\0"_ba,   "<a><!x>", Nested(300).toUtf8()};
    for (const QByteArray& mistake : mistakes)
        EXPECT_THAT(Tokenize(mistake + "<ok>1</ok><ok>2</ok>"), testing::IsSupersetOf({"ok=1", "ok=2"}))
            << mistake.left(20).toStdString();
}

TEST(XmlTokenizer, DropsAnElementThatNeverEnds) {
    const QByteArray endless = "<a><!--" + QByteArray(CXmlTokenizer::kMaxStreamElementSize, 'x');
    EXPECT_THAT(Tokenize(endless + "<ok/>"), testing::ElementsAre("ok="));
}

TEST(XmlBinding, WalksBranchesAndEmitsTextsAndAttributes) {
    const CXmlNode data = Parsed("<rss><item x='1'>a</item><other/><item x='2'>b</item></rss>");
    const CXmlNode binding = Parsed("<Txt>News&lt;br&gt;&lt;/br&gt;</Txt><Branch L='rss'><Branch L='item' N='*'>"
                                    "<Vatr>x</Vatr><Txt>: </Txt><Vval/><Txt> </Txt></Branch></Branch>");
    QString result;
    EXPECT_TRUE(data.ApplyTemplate(result, binding));
    EXPECT_EQ(result, "News\r\n1: a 2: b ");
    EXPECT_FALSE(data.GetChild(0)->ApplyTemplate(result, binding));
    EXPECT_EQ(result, "");
}

TEST(XmlBinding, ClipsAnyRange) {
    const CXmlNode data = Parsed("<i>0</i><i>1</i><i>2</i><i>3</i>");
    const std::pair<QString, QString> cases[] = {
        {"", "0"},
        {"*", "0123"},
        {"2", "2"},
        {"1-2", "12"},
        {"-", "0123"},
        {"2-", "23"},
        {"-1", "01"},
        {"3-1", ""},
        {"4", ""},
        {"1--5", ""},
        {"99999999999999999999", ""},
        {"2-99999999999999999999", "23"},
        {"0,2", "02"},
        {"3, 0-1", "013"},
        {"1-2,2,1", "12"},
    };
    for (const auto& [range, expected] : cases) {
        QString result;
        EXPECT_EQ(data.ApplyTemplate(result, Parsed("<Branch L='i' N='" + range + "'><Vval/></Branch>")),
                  !expected.isEmpty());
        EXPECT_EQ(result, expected) << range.toStdString();
    }
}
