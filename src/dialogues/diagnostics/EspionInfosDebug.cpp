/*
 * Builds the pieces of the spy's information panel from the control tree and from source paths.
 * TableauEfficience has Compter add up the descendants by class, then formats each class and the
 * total through FormaterEfficacite. RemplirMenuDependances turns a flat list into a menu of two
 * levels in one pass, and numbers the captions in a second. Opening a source is left to the
 * function the caller passes, both for a click in that menu and for a constructor found by
 * OuvrirSiConstructeur.
 */
#include "dialogues/diagnostics/EspionInfosDebug.h"

#include "plateforme/Format.h"

#include <QFile>
#include <QTextStream>

#include <map>

namespace {

// Folders of the platform's own sources and of the libraries: their constructors are not the program's.
const QStringList DossiersExclusConstructeur{u"plateforme"_s, u"vcl"_s, u"Librairies"_s};

bool EstVisibleAvecParents(const TControl* AControle) {
  // One ancestor with Visible off makes the control count as invisible, even if its own flag is
  // on. The flags are read, not the state on the screen.
  for (const TControl* Controle = AControle; Controle != nullptr; Controle = Controle->GetParent())
    if (!Controle->GetVisible()) return false;
  return true;
}

struct TypeInfoCtrl {
  Integer Visibles = 0;
  Integer Invisibles = 0;
};

void Compter(const TWinControl* AParent, std::map<String, TypeInfoCtrl>& AComptes) {
  for (Integer I = 0; I < AParent->ControlCount(); ++I) {
    const TControl* const Enfant = AParent->Controls(I);
    // The first control of a class creates its entry with both counts at 0. The map sorts by name,
    // which sets the order of the table's rows.
    TypeInfoCtrl& Compte = AComptes[Enfant->ClassName()];
    // The conditional yields the counter itself, so the increment acts on the chosen field.
    ++(EstVisibleAvecParents(Enfant) ? Compte.Visibles : Compte.Invisibles);
    if (const auto* const Fenetre = dynamic_cast<const TWinControl*>(Enfant)) Compter(Fenetre, AComptes);
  }
}

// A zero leaves the cell blank.
String SiPositif(Integer ANombre) { return ANombre > 0 ? String::number(ANombre) : String(); }

TMenuItem* NouvelElement(TMenuItem& AParent, const String& ACaption) {
  auto* const Element = new TMenuItem(&AParent);
  Element->SetCaption(ACaption);
  AParent.Add(Element);
  return Element;
}

}  // namespace

String SectionEspion(const String& ATitre, const String& ACorps) {
  // The body is appended after arg has run, so a "%1" inside it stays as written.
  return u"<div style=\"text-decoration: underline; font-weight: bold;font-size: 12pt; margin-bottom: 6px;\">%1</div>"_s
             .arg(ATitre) +
         ACorps;
}

String FormaterEfficacite(Integer AVisibles, Integer AInvisibles) {
  // Also keeps the division below from dividing by 0.
  if (AVisibles + AInvisibles <= 0) return u"."_s;
  // Truncation comes before the thresholds: 2 visible out of 7 is 28.57, shown as 28% in red; 1
  // out of 3 gives 33% in orange.
  const auto Pourcent = Integer(double(AVisibles) * 100 / double(AVisibles + AInvisibles));
  const String Texte = String::number(Pourcent) + u'%';
  if (Pourcent < 30)
    return u"<span style=\"font-weight: bold; background-color: red; color: white;\">%1</span>"_s.arg(Texte);
  if (Pourcent < 50)
    return u"<span style=\"font-weight: bold; background-color: orange; color: white;\">%1</span>"_s.arg(Texte);
  return Texte;
}

String TableauEfficience(const TControl* AControle) {
  std::map<String, TypeInfoCtrl> Comptes;
  // A null control or one without a window leaves the map empty, and so the result.
  if (const auto* const Fenetre = dynamic_cast<const TWinControl*>(AControle)) Compter(Fenetre, Comptes);
  if (Comptes.empty()) return String();
  String Lignes;
  TypeInfoCtrl Total;
  for (const auto& [Classe, Compte] : Comptes) {
    Lignes += u"<tr><td style=\"text-align: left;\">%1</td><td>%2</td><td>%3</td><td>%4</td></tr>"_s.arg(
        Classe, SiPositif(Compte.Visibles), SiPositif(Compte.Invisibles),
        FormaterEfficacite(Compte.Visibles, Compte.Invisibles));
    Total.Visibles += Compte.Visibles;
    Total.Invisibles += Compte.Invisibles;
  }
  // The total is worked out from the summed counts, not from the rows' percentages: one class with
  // 1 visible and another with 9 invisible give 10%. The rows already contain "%" signs, so all
  // values go in through a single arg call, which does not search inserted text again.
  return u"<table border=\"1\" style=\"text-align: center;\"><tr><th>CLASS</th><th>VISIBLE</th><th>INVISIBLE</th>"
         u"<th>EFFICACITE</th></tr>%1<tr><th>%2</th><th>%3</th><th>%4</th><th>%5</th></tr></table>"_s.arg(
             Lignes, String::number(Comptes.size()), String::number(Total.Visibles), String::number(Total.Invisibles),
             FormaterEfficacite(Total.Visibles, Total.Invisibles));
}

void RemplirMenuDependances(TMenuItem& AMenu, const QStringList& ADependances, const String& ACaption,
                            const TOuvreurSource& AOuvrir) {
  TMenuItem* const SousMenu = NouvelElement(AMenu, ACaption);
  TMenuItem* Groupe = nullptr;
  Integer Total = 0;
  for (const String& Entree : ADependances) {
    // An entry starting with "//" opens a group, and the files after it go there until the next
    // such entry.
    if (Entree.startsWith(u"//"_s)) {
      Groupe = NouvelElement(*SousMenu, Entree);
      continue;
    }
    // Created only when a file comes before any comment, so no empty default group appears.
    if (Groupe == nullptr) Groupe = NouvelElement(*SousMenu, String(EspionInfosDebug_RS_PasDeCommentaires));
    TMenuItem* const Fichier = NouvelElement(*Groupe, Entree);
    // The opener and the path are captured by copy, because the click comes after this function
    // has returned.
    Fichier->OnClick = [AOuvrir, Entree](TObject*) { AOuvrir(Entree); };
    ++Total;
  }
  // The counts can be written only now that the groups are full. Total holds the files alone, not
  // the groups.
  for (Integer I = 0; I < SousMenu->Count(); ++I) {
    TMenuItem* const Element = SousMenu->Items(I);
    Element->SetCaption(u"%1 (%2)"_s.arg(Element->GetCaption()).arg(Element->Count()));
  }
  SousMenu->SetCaption(u"%1 (%2)"_s.arg(SousMenu->GetCaption()).arg(Total));
}

bool OuvrirSiConstructeur(const String& AChemin, const String& AClasse, const TOuvreurSource& AOuvrir) {
  for (const String& Dossier : DossiersExclusConstructeur)
    if (AChemin.contains(u'/' + Dossier + u'/')) return false;
  QFile Fichier(AChemin);
  if (!Fichier.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  // For a class TFiche the text sought is "TFiche::TFiche(". It is compared line by line as plain
  // text, so it must stand on one line with exactly this spacing; the first match opens the file
  // and ends the search.
  const String Constructeur = AClasse + u"::"_s + AClasse + u'(';
  QTextStream Flux(&Fichier);
  while (!Flux.atEnd())
    if (Flux.readLine().contains(Constructeur)) {
      AOuvrir(AChemin);
      return true;
    }
  return false;
}
