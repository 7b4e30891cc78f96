#include "fenetres/visionneuse/EditeursSaisieHtml.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "vcl/controles/Memo.h"

#include "support/SaisieEssai.h"

#include "support/VisionneuseEssai.h"

namespace {

class TEssaiSaisies : public TEssaiVisionneuse {
protected:
  void SetUp() override {
    TEssaiVisionneuse::SetUp();
    Visionneuse->OnInlineChanged = [this](TZvCustomHTMLViewer*, THtmlInLine* ANoeud) {
      Evenements << u"changé:"_s + ANoeud->TypeToString();
    };
    Visionneuse->OnButtonClick = [this](TZvCustomHTMLViewer*, THtmlInLine* ANoeud) {
      Evenements << u"bouton:"_s + ANoeud->Value();
    };
    Visionneuse->OnCanCheck = [this](TZvCustomHTMLViewer*, THtmlInLine* ANoeud, bool&, bool AChecked) {
      Evenements << u"cocher:%1=%2"_s.arg(ANoeud->Value()).arg(AChecked);
    };
  }
  THtmlInLine* Saisie(const String& AValeur) const {
    for (THtmlContent* Noeud : Visionneuse->Document().Noeuds())
      if (THtmlDocument::TestInLineType(Noeud, {TypeHtmlInLine::hiInput}) &&
          static_cast<THtmlInLine*>(Noeud)->FValue == AValeur)
        return static_cast<THtmlInLine*>(Noeud);
    ADD_FAILURE() << "Pas de saisie " << AValeur.toStdString();
    return nullptr;
  }
  void CliquerSaisie(const String& AValeur) { Cliquer(Milieu(Saisie(AValeur))); }

  QStringList Evenements;
};

}  // namespace

using ZvHTMLViewerSaisies = TEssaiSaisies;

// Radios with one name form a group wherever they are; another name is another group; a checked radio
// clicked stays checked and is reported again. With Editable off nothing changes and no event comes.
TEST_F(ZvHTMLViewerSaisies, GroupesRadioEtCases) {
  Visionneuse->AffecterHTML(
      uR"(<p><input type="radio" name="g" value="r1" checked> <input type="radio" name="h" value="s1" checked></p>)"
      uR"(<div><input type="radio" name="g" value="r2"> <input type="radio" name="h" value="s2"></div>)"
      uR"(<p><input type="checkbox" value="c"> <input type="button" value="ok"></p>)"_s);
  struct Cas {
    const char16_t* Clic;
    const char16_t* Coches;
    const char16_t* Evenement;
  };
  for (const auto [Clic, Coches, Evenement] :
       {Cas{u"r2", u"s1 r2", u"cocher:r2=1"}, Cas{u"r2", u"s1 r2", u"cocher:r2=1"},
        Cas{u"s2", u"r2 s2", u"cocher:s2=1"}, Cas{u"c", u"r2 s2 c", u"cocher:c=1"}, Cas{u"c", u"r2 s2", u"cocher:c=0"},
        Cas{u"ok", u"r2 s2", u"bouton:ok"}}) {
    SCOPED_TRACE(String::fromUtf16(Clic).toStdString());
    Evenements.clear();
    CliquerSaisie(String::fromUtf16(Clic));
    QStringList Coche;
    for (const char16_t* Valeur : {u"r1", u"s1", u"r2", u"s2", u"c"})
      if (Saisie(String::fromUtf16(Valeur))->FChecked) Coche << String::fromUtf16(Valeur);
    EXPECT_EQ(Coche.join(u' '), String::fromUtf16(Coches));
    EXPECT_EQ(Evenements.value(0), String::fromUtf16(Evenement));
    EXPECT_EQ(Evenements.size(), String::fromUtf16(Evenement).startsWith(u"cocher") ? 2 : 1);
  }

  Visionneuse->SetEditable(false);
  Evenements.clear();
  CliquerSaisie(u"ok"_s);
  CliquerSaisie(u"c"_s);
  EXPECT_TRUE(Evenements.isEmpty());
  EXPECT_FALSE(Saisie(u"c"_s)->FChecked);
}

// A radio without a name is a group of its own: it leaves the other unnamed inputs as they were; a named
// group takes no check box of its name.
TEST_F(ZvHTMLViewerSaisies, RadioSansNomSeul) {
  Visionneuse->AffecterHTML(
      uR"(<p><input type="radio" value="r1"> <input type="radio" value="r2" checked></p>)"
      uR"(<p><input type="checkbox" value="c" checked> <input type="toggleswitch" value="t" checked></p>)"
      uR"(<p><input type="radio" name="g" value="g1" checked> <input type="checkbox" name="g" value="gc" checked>)"
      uR"( <input type="radio" name="g" value="g2"></p>)"_s);
  CliquerSaisie(u"r1"_s);
  CliquerSaisie(u"g2"_s);
  QStringList Coche;
  for (const char16_t* Valeur : {u"r1", u"r2", u"c", u"t", u"g1", u"gc", u"g2"})
    if (Saisie(String::fromUtf16(Valeur))->FChecked) Coche << String::fromUtf16(Valeur);
  EXPECT_EQ(Coche.join(u' '), u"r1 r2 c t gc g2"_s);
}

// A refusal by OnCanCheck changes nothing.
TEST_F(ZvHTMLViewerSaisies, CocheRefusee) {
  Visionneuse->AffecterHTML(uR"(<p><input type="checkbox" value="c"></p>)"_s);
  Visionneuse->OnCanCheck = [](TZvCustomHTMLViewer*, THtmlInLine*, bool& AAccept, bool) { AAccept = false; };
  CliquerSaisie(u"c"_s);
  EXPECT_FALSE(Saisie(u"c"_s)->FChecked);
  EXPECT_TRUE(Evenements.isEmpty());
}

// A text input: the edit opens over it with its value; Enter stores the typed text, a refusal of OnCanEdit
// leaves the value, Esc stores too; a mouse press in the viewer closes the edit.
TEST_F(ZvHTMLViewerSaisies, EditionDUnTexte) {
  Visionneuse->AffecterHTML(uR"(<p>Nom : <input type="text" value="abc" maxlength="5"></p><p>Suite</p>)"_s);
  struct Cas {
    const char16_t* Frappe;
    Qt::Key Fin;
    bool Refuse;
    const char16_t* Valeur;
  };
  bool Refuser = false;
  Visionneuse->OnCanEdit = [&](TZvCustomHTMLViewer*, THtmlInLine*, bool& AAccept, const String&) {
    AAccept = !Refuser;
  };
  String Valeur = u"abc"_s;
  for (const auto [Frappe, Fin, Refuse, Attendu] :
       {Cas{u"de", Qt::Key_Return, false, u"abcde"}, Cas{u"x", Qt::Key_Return, true, u"abcde"},
        Cas{u"", Qt::Key_Escape, false, u"abcde"}}) {
    Refuser = Refuse;
    Evenements.clear();
    Cliquer(Milieu(Saisie(Valeur)));
    auto* const Edit = dynamic_cast<TEditSaisieHtml*>(Visionneuse->Editeur());
    ASSERT_NE(Edit, nullptr);
    EXPECT_TRUE(Edit->GetVisible());
    EXPECT_EQ(Edit->GetText(), Valeur);
    EXPECT_EQ(Edit->GetMaxLength(), 5);
    Taper(Edit->focusProxy(), String::fromUtf16(Frappe));
    EnvoyerTouche(Edit->focusProxy(), Fin);
    EXPECT_EQ(Visionneuse->Editeur(), nullptr);
    EXPECT_FALSE(Edit->GetVisible());
    Valeur = String::fromUtf16(Attendu);
    EXPECT_EQ(Saisie(Valeur)->Value(), Valeur);
    EXPECT_EQ(Evenements.size(), Refuse ? 0 : 1);
  }
  Cliquer(Milieu(Saisie(Valeur)));
  EXPECT_NE(Visionneuse->Editeur(), nullptr);
  Cliquer(Milieu(Run(u"Suite"_s)));
  EXPECT_EQ(Visionneuse->Editeur(), nullptr);
}

// The list of a select: a choice stores the option at once; closing without a choice stores nothing but
// still reports the select.
TEST_F(ZvHTMLViewerSaisies, ListeDUnSelect) {
  Visionneuse->AffecterHTML(uR"(<p><select><option>Un</option><option>Deux</option><option>Trois</option></select></p>)"
                            uR"(<p>Suite</p>)"_s);
  THtmlInLine* const Select = Inline(TypeHtmlInLine::hiSelect);
  Cliquer(Milieu(Select));
  auto* const Liste = dynamic_cast<TListeChoixHtml*>(Visionneuse->Editeur());
  ASSERT_NE(Liste, nullptr);
  EXPECT_EQ(Liste->GetItems(), (QStringList{u"Un"_s, u"Deux"_s, u"Trois"_s}));
  EXPECT_EQ(Liste->Top(), Select->FRects.front().Bottom);
  EXPECT_EQ(Liste->Height(), Liste->HauteurElement() * 4);
  Liste->CliquerElement(2);
  EXPECT_EQ(Select->ClearText(), u"Trois");
  EXPECT_FALSE(Liste->GetVisible());
  EXPECT_TRUE(Evenements.isEmpty());

  Cliquer(Milieu(Select));
  Visionneuse->FermerEditeur();
  EXPECT_EQ(Select->ClearText(), u"Trois");
  EXPECT_EQ(Evenements, QStringList{u"changé:select"_s});
}

// A textarea: read-only with the attribute or a maximum length of 0; Enter makes a new line, Esc stores.
TEST_F(ZvHTMLViewerSaisies, ZonesDeTexte) {
  struct Cas {
    const char16_t* Attributs;
    bool LectureSeule;
  };
  for (const auto [Attributs, LectureSeule] :
       {Cas{u"", false}, Cas{u" readonly", true}, Cas{u" maxlength=\"0\"", true}, Cas{u" maxlength=\"12\"", false}}) {
    SCOPED_TRACE(String::fromUtf16(Attributs).toStdString());
    Visionneuse->AffecterHTML(u"<p><textarea rows=\"3\" cols=\"20\"%1>ligne</textarea></p>"_s.arg(Attributs));
    THtmlInLine* const Zone = Inline(TypeHtmlInLine::hiTextArea);
    Cliquer(Centre(Zone->FRects.front()));
    auto* const Memo = dynamic_cast<TMemo*>(Visionneuse->Editeur());
    ASSERT_NE(Memo, nullptr);
    EXPECT_EQ(Memo->GetReadOnly(), LectureSeule);
    EXPECT_EQ(Memo->GetText(), u"ligne");
    EXPECT_EQ(Memo->GetSelStart(), 5);
    EnvoyerTouche(Memo->focusProxy(), Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    Taper(Memo->focusProxy(), u"deux"_s);
    EnvoyerTouche(Memo->focusProxy(), Qt::Key_Escape);
    EXPECT_EQ(Visionneuse->Editeur(), nullptr);
    EXPECT_EQ(Inline(TypeHtmlInLine::hiTextArea)->ClearText(), LectureSeule ? u"ligne"_s : u"ligne\r\ndeux"_s);
  }
}
