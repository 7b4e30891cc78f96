/*
 * Copies the articles of a source table into rows of typed cells, then sorts, groups, filters and
 * draws those rows. ChargerTable picks a kind per field with TypeAffichableDe and fills the one
 * typed value that ComparerChampsInfo and FormaterCellule read for that kind, so these must agree
 * on every kind. Group rows live in the same table as data rows, marked by FEstUnPere and linked
 * through FNumeroPere. A column looks its row up by number at each call and shows cell 0 until
 * SetIndexChamp gives it another.
 */
#include "listes/listes/apercu/ZvXiTableOverview.h"

#include "graphisme/dessin/ZvDrawTypes.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "objets/collections/DbgXi.h"
#include "objets/metainfo/ChampsRTTI.h"

#include "plateforme/DateHeure.h"
#include "plateforme/Format.h"

#include <QHash>

#include <cmath>

namespace {

// Below one millisecond of the day, a date shows without its time.
constexpr double UneMilliseconde = 1.0 / 86'400'000.0;
constexpr TColor CouleurTexteBrut = 0x800000;

// Compares instead of subtracting, which could overflow: -2147483648 against 1 gives -1. Values
// neither smaller nor greater count as equal.
template <class T>
Integer Comparer(T A, T B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

// NaN is neither smaller nor greater than 1 or 2, so it would equal both and break the consistent
// order a sort needs; it counts as 0.
double SansNaN(double AValeur) { return std::isnan(AValeur) ? 0 : AValeur; }

// Dates travel as TDateTime, the other floating values as double.
double Reel(const QVariant& AValeur) {
  // QVariant has no built-in conversion from a custom type such as TDateTime to double, so the
  // value is unwrapped first.
  return AValeur.metaType() == QMetaType::fromType<TDateTime>() ? AValeur.value<TDateTime>().Valeur()
                                                                : AValeur.toDouble();
}

}  // namespace

// Dates, times, durations and plain floats share tkFloat, so the declared type name decides
// between them. An unlisted name takes the general kind of its group, such as sFloat.
TypeAffichable TypeAffichableDe(const TInfoChamp* AChamp) {
  if (!AChamp || !AChamp->GetTypeInfo()) return TypeAffichable::sUInt;
  const std::string_view Nom = AChamp->GetTypeInfo()->Nom;
  switch (AChamp->TypeKind()) {
  case TTypeKind::tkInteger:
    if (Nom == "Cardinal") return TypeAffichable::sUInt;
    return Nom == "TColor" ? TypeAffichable::sColor : TypeAffichable::sInt;
  case TTypeKind::tkChar:
  case TTypeKind::tkWChar:
  case TTypeKind::tkString:
  case TTypeKind::tkLString:
  case TTypeKind::tkWString:
  case TTypeKind::tkUString: return TypeAffichable::sString;
  case TTypeKind::tkFloat:
    if (Nom == "TDate" || Nom == "TDateTime") return TypeAffichable::sDate;
    if (Nom == "TTime") return TypeAffichable::sTime;
    return Nom == "TypeDuree" ? TypeAffichable::sDuree : TypeAffichable::sFloat;
  case TTypeKind::tkInt64: return Nom == "UInt64" ? TypeAffichable::sUInt64 : TypeAffichable::sInt64;
  case TTypeKind::tkDynArray: return TypeAffichable::sDynArray;
  case TTypeKind::tkClassRef:
  case TTypeKind::tkPointer: return TypeAffichable::sPointer;
  default: return TypeAffichable::sOther;
  }
}

// Reads the one value that belongs to the kind of A, so both cells must come from the same field.
// The default case covers dates, times, durations and floats, which share Value.
Integer ComparerChampsInfo(const TChampInfo& A, const TChampInfo& B) {
  switch (A.TypeAff) {
  case TypeAffichable::sInt:
  case TypeAffichable::sColor: return Comparer(A.IntValue, B.IntValue);
  case TypeAffichable::sInt64:
  case TypeAffichable::sPointer: return Comparer(A.Int64Value, B.Int64Value);
  case TypeAffichable::sUInt: return Comparer(A.UIntValue, B.UIntValue);
  case TypeAffichable::sUInt64: return Comparer(A.UInt64Value, B.UInt64Value);
  case TypeAffichable::sString:
  case TypeAffichable::sDynArray:
  case TypeAffichable::sOther: return String::localeAwareCompare(A.Champ, B.Champ);
  default: return Comparer(SansNaN(A.Value), SansNaN(B.Value));
  }
}

// Serves the drawn cells, the group titles and the cell text made by ChargerTable. As rows are
// grouped by that text, a change of format can change the groups.
bool FormaterCellule(const TChampInfo& AChamp, TypeInfosCell& AInfosCell) {
  switch (AChamp.TypeAff) {
  case TypeAffichable::sDate: {
    TypeDateTimeFormat Format{TypeElementDateTimeFormat::dfAnnee4Digits};
    // The fraction is the time of day: 45000.25 leaves 0.25, a quarter of a day, and shows its
    // time, while 45000 shows the date alone.
    if (AChamp.Value - std::floor(AChamp.Value) >= UneMilliseconde)
      Format = TypeDateTimeFormat{TypeElementDateTimeFormat::dfAnnee4Digits, TypeElementDateTimeFormat::dfAvecHeures,
                                  TypeElementDateTimeFormat::dfAvecSecondes};
    AInfosCell.CreateDate(TDateTime(AChamp.Value), Format, TDateTime(0));
    return true;
  }
  case TypeAffichable::sTime: AInfosCell.CreateTime(TDateTime(AChamp.Value)); return true;
  case TypeAffichable::sDuree:
    AInfosCell.CreateDuree(TypeDuree(AChamp.Value), nullptr, TypeAffichageZero::azDefaut);
    return true;
  case TypeAffichable::sColor: {
    const TShapeInfos Pastille = TShapeInfos::CreateFull(
        TypeCharShape(2), String(), TCtrlColors::CreateMulti(clNone, AChamp.IntValue, clNone, clNone), String(),
        TypePerimetre::pFin);
    AInfosCell.CreateShapeText(Pastille, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter,
                               Format(u"#%.6x"_s, {AChamp.IntValue}), TAlignment::taLeftJustify);
    return true;
  }
  case TypeAffichable::sFloat:
    AInfosCell.CreateNombre(AChamp.Value, 2, TypeAffichageZero::azDefaut, false);
    return true;
  case TypeAffichable::sInt:
    AInfosCell.CreateNombre(AChamp.IntValue, 0, TypeAffichageZero::azDefaut, false);
    return true;
  case TypeAffichable::sInt64:
    AInfosCell.CreateNombre(double(AChamp.Int64Value), 0, TypeAffichageZero::azDefaut, false);
    return true;
  case TypeAffichable::sUInt:
    AInfosCell.CreateNombre(AChamp.UIntValue, 0, TypeAffichageZero::azDefaut, false);
    return true;
  case TypeAffichable::sUInt64:
    AInfosCell.CreateNombre(double(AChamp.UInt64Value), 0, TypeAffichageZero::azDefaut, false);
    return true;
  case TypeAffichable::sPointer:
    AInfosCell.CreateValTexte(double(AChamp.Int64Value), String(), Format(u"$%x"_s, {AChamp.Int64Value}), 0,
                              TypeAffichageZero::azDefaut);
    return true;
  case TypeAffichable::sString: AInfosCell.CreateStd(AChamp.Champ, TAlignment::taLeftJustify, String()); return true;
  case TypeAffichable::sDynArray:
  case TypeAffichable::sOther: break;
  }
  return false;
}

// GrouperLignes uses this text as its key, so rows that lack the cell gather in one group instead
// of causing an access out of range.
String TypeLigneTable::GetStrChamp(Integer ACol) const {
  return ACol >= 0 && ACol < Champs.size() ? Champs.at(ACol).Champ : u"#ErrField"_s;
}

bool TypeLigneTable::GetRefInvalide(Integer ACol) const {
  return ACol >= 0 && ACol < Champs.size() && Champs.at(ACol).RefInvalide;
}

TTableXiData::TTableXiData(TOnProgressProc AProgression) : FProgression(std::move(AProgression)) {
  DeclarerChampsTechniques(u"FNumeroPere"_s, String(), String(), u"FEstDeploye"_s, u"FChampTri"_s, u"FVisible"_s);
}

void TTableXiData::Progresser(const String& AMessage, Integer APosition, Integer AMaximum) {
  if (FProgression) FProgression(AMessage, APosition, AMaximum);
}

// Appends to the rows already held; the override in TAffichageTableXi empties the table first. All
// values are fetched before the first row is made. Without articles, the table is still validated
// and its interface returned.
IRef<IInterfaceurListe> TTableXiData::ChargerTable(TCustomXi* ATable) {
  FTable = ATable;
  const Integer Nombre = TCustomXi::GetNombreArticles(ATable);
  if (Nombre > 0) {
    Progresser(ZvXiTableOverview_RS_Serialisation.Chaine(), 0, Nombre);
    try {
      const QList<Cardinal> Numeros = ATable->GetNumerosArticles();
      const QList<QList<TValueAffichable>> Valeurs = TDbgXi::ValeursArticles(ATable, Numeros);
      // Runs parallel to the values of an article: entry n describes value n, found by the first
      // word of its line. A null entry makes the cell an article number.
      QList<const TInfoChamp*> Descriptions;
      for (const String& Ligne : TDbgXi::NomsChamps(ATable))
        Descriptions << TInfosChamps::GetInfoChamp(ATable->GetInfosChamps(), Ligne.section(u' ', 0, 0));
      Progresser(ZvXiTableOverview_RS_Decoupage.Chaine(), 0, Nombre);
      for (const QList<TValueAffichable>& Article : Valeurs) {
        TypeLigneTable Ligne;
        for (qsizetype Position = 0; Position < Article.size(); ++Position) {
          const TValueAffichable& Valeur = Article.at(Position);
          const TInfoChamp* const Description = Position < Descriptions.size() ? Descriptions.at(Position) : nullptr;
          TChampInfo Cellule;
          Cellule.TypeAff = TypeAffichableDe(Description);
          // Fills the value that belongs to the kind and leaves the others at 0. A mismatch with
          // ComparerChampsInfo or FormaterCellule would make cells sort or show as 0.
          switch (Cellule.TypeAff) {
          case TypeAffichable::sColor:
          case TypeAffichable::sInt: Cellule.IntValue = Valeur.Value.toInt(); break;
          case TypeAffichable::sInt64:
          case TypeAffichable::sPointer: Cellule.Int64Value = Valeur.Value.toLongLong(); break;
          case TypeAffichable::sUInt: Cellule.UIntValue = Valeur.Value.toUInt(); break;
          case TypeAffichable::sUInt64: Cellule.UInt64Value = Valeur.Value.toULongLong(); break;
          case TypeAffichable::sString:
          case TypeAffichable::sDynArray:
          case TypeAffichable::sOther: Cellule.Champ = Valeur.AsString; break;
          default: Cellule.Value = Reel(Valeur.Value); break;
          }
          if (!Description) {
            Cellule.Champ = String::number(Cellule.UIntValue);
            Ligne.FNumeroDistant = Cellule.UIntValue;
          } else if (TypeInfosCell Formatee; Cellule.Champ.isEmpty() && FormaterCellule(Cellule, Formatee)) {
            // Typed values get their text from the formatted cell, because GetStrChamp and the
            // grouping work on text.
            Cellule.Champ = Formatee.ToString(TypeInfoCellExport::iceDefault);
          }
          Ligne.Champs.append(Cellule);
        }
        Ajouter(Ligne);
        Progresser(ZvXiTableOverview_RS_Decoupage.Chaine(), GetNombreArticles(), Nombre);
      }
    } catch (const Exception&) {
      // The rows converted so far stay.
    }
    // Placed after the catch, so the closing call with position -1 also follows a load cut short
    // by an Exception.
    Progresser(String(), -1, Nombre);
  }
  ValiderModifications();
  return GetInterfaceur();
}

// Drops what refers to the former table. A field left in FGroupBys would make Grouper take the
// next request for it as an ungrouping.
IRef<IInterfaceurListe> TAffichageTableXi::ChargerTable(TCustomXi* ATable) {
  Vider();
  FGroupBys.clear();
  FColTri = 0;
  return TTableXiData::ChargerTable(ATable);
}

bool TAffichageTableXi::GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) {
  const TypeLigneTable* const Ligne = Article(ANumero, TypeArticleAbsent::abNil);
  if (!Ligne || !Ligne->FEstUnPere) return false;
  // The level is the place of the field in FGroupBys, counted from 1. With two grouping fields, a
  // group row of the second has index 1 and gets level 2 of 3.
  AInfosCumul.CreateLevel(Ligne->FEstDeploye, Integer(FGroupBys.indexOf(Ligne->FGroupByChamp)) + 1,
                          Integer(FGroupBys.size()) + 1, TypeDessinCumul::dcLigne);
  return true;
}

// Orders group rows by title, and data rows with reference rows first, then by the sort column.
// Only A is tested for being a group row, so both must be of one sort. The direction factor
// applies last, so a negative one also puts reference rows at the end.
Integer TAffichageTableXi::ComparerLignes(const TypeLigneTable& A, const TypeLigneTable& B) {
  Integer Resultat;
  if (A.FEstUnPere) {
    Resultat = ComparerChampsInfo(A.FTitle, B.FTitle);
  } else if (A.FReference != B.FReference) {
    Resultat = A.FReference ? -1 : 1;
  } else {
    const bool Presentes = FColTri >= 0 && FColTri < A.Champs.size() && FColTri < B.Champs.size();
    Resultat = Presentes ? ComparerChampsInfo(A.Champs.at(FColTri), B.Champs.at(FColTri)) : 0;
  }
  return Resultat * GetSensTri(1);
}

// Rows with the texts A, B, A give two groups: the third row finds the first group in Groupes and
// joins it. Rows are read as copies and must be written back.
void TAffichageTableXi::GrouperLignes(const QList<Cardinal>& AFils, Cardinal APere, const TInfoChamp* AChamp,
                                      Integer ANumCellule) {
  QHash<String, Cardinal> Groupes;
  for (const Cardinal Numero : AFils) {
    TypeLigneTable Ligne;
    if (!Lire(Numero, Ligne) || Ligne.FEstUnPere) continue;
    const String Texte = Ligne.GetStrChamp(ANumCellule);
    // QHash::value returns 0 for an unknown text, so 0 means that the group is still to be made.
    Cardinal Groupe = Groupes.value(Texte);
    if (Groupe == 0) {
      TypeLigneTable Entete;
      Entete.FGroupByChamp = AChamp;
      Entete.FNumeroPere = APere;
      Entete.FEstDeploye = true;
      // Keeping the typed cell and not just its text lets groups of 9 and 10 sort as numbers.
      if (ANumCellule >= 0 && ANumCellule < Ligne.Champs.size()) Entete.FTitle = Ligne.Champs.at(ANumCellule);
      Entete.FEstUnPere = true;
      Groupe = Ajouter(Entete);
      Groupes.insert(Texte, Groupe);
    }
    Ligne.FNumeroPere = Groupe;
    Modifier(Numero, Ligne);
  }
}

void TAffichageTableXi::Grouper(const TInfoChamp* AChamp, Integer ANumCellule) {
  QList<Cardinal> Groupes;
  for (const Cardinal Numero : GetNumerosArticles())
    if (const TypeLigneTable* Ligne = Article(Numero, TypeArticleAbsent::abNil); Ligne && Ligne->FEstUnPere)
      Groupes << Numero;
  if (FGroupBys.contains(AChamp)) {
    for (const Cardinal Groupe : Groupes) {
      TypeLigneTable Entete;
      if (!Lire(Groupe, Entete) || Entete.FGroupByChamp != AChamp) continue;
      // The children move up to the parent of the group before it is deleted; otherwise their
      // FNumeroPere would name a missing row.
      for (const Cardinal Fils : GetListeFils(Groupe, true, false)) {
        TypeLigneTable Ligne;
        if (!Lire(Fils, Ligne)) continue;
        Ligne.FNumeroPere = Entete.FNumeroPere;
        Modifier(Fils, Ligne);
      }
      SupprimerArticle(Groupe);
    }
    FGroupBys.removeAll(AChamp);
  } else {
    FGroupBys << AChamp;
    // Without groups, all rows are split from the top. Otherwise every existing group is tried,
    // but GrouperLignes skips children that are themselves group rows, so only the groups that
    // hold data rows are split.
    if (Groupes.isEmpty())
      GrouperLignes(GetNumerosArticles(), 0, AChamp, ANumCellule);
    else
      for (const Cardinal Groupe : Groupes)
        GrouperLignes(GetListeFils(Groupe, true, false), Groupe, AChamp, ANumCellule);
  }
  // Grouping and ungrouping both change numbers of children, so the count is redone for every
  // group row.
  for (const Cardinal Numero : GetNumerosArticles()) {
    TypeLigneTable Ligne;
    if (!Lire(Numero, Ligne) || !Ligne.FEstUnPere) continue;
    Ligne.FCntFils = Integer(GetListeFils(Numero, true, false).size());
    Modifier(Numero, Ligne);
  }
  ValiderModifications();
}

// Sets the flag that EstAffichable reads. Unlike Grouper, this and AnnulerFiltre do not call
// ValiderModifications.
void TAffichageTableXi::FiltrerLigne(Cardinal ANumero, bool AFiltre) {
  TypeLigneTable Ligne;
  if (!Lire(ANumero, Ligne) || Ligne.FEstUnPere) return;
  Ligne.FFiltre = AFiltre;
  Modifier(ANumero, Ligne);
}

void TAffichageTableXi::AnnulerFiltre() {
  for (const Cardinal Numero : GetNumerosArticles()) {
    TypeLigneTable Ligne;
    if (!Lire(Numero, Ligne) || !Ligne.FFiltre) continue;
    Ligne.FFiltre = false;
    Modifier(Numero, Ligne);
  }
}

void TInfoColXi::CreateCol(TZvSkinListe* AListe, TAffichageTableXi* AAffichageXi, Integer AIndex, const String& ALong,
                           const TInfoChamp* AChamp, TCustomXi* ATable, const TInfoChamp* AParent) {
  String Titre = ALong;
  if (AChamp) Titre += u"\r\n"_s + (AChamp->GetTypeInfo() ? String::fromLatin1(AChamp->GetTypeInfo()->Nom) : u"nil"_s);
  FChamp = AChamp;
  FTable = ATable;
  FParent = AParent;
  FAffichageXi = AAffichageXi;
  FTypeAff = TypeAffichableDe(AChamp);
  // The column count is appended to one of the two texts to tell apart columns of equal title:
  // with three columns present it ends in 3.
  CreateTitre(AListe, {}, Titre + String::number(AListe->GetNombreInfosColonnes()), String(), Titre, 10, String(),
              AChamp == nullptr, nullptr);
  switch (FTypeAff) {
  case TypeAffichable::sDate:
    ChaineTypeCol.CreateDate(Now(), TypeDateTimeFormat{TypeElementDateTimeFormat::dfAnnee4Digits}, TDateTime(0));
    break;
  case TypeAffichable::sTime: ChaineTypeCol.CreateTime(Now()); break;
  case TypeAffichable::sDuree:
    ChaineTypeCol.CreateDuree(TypeDuree(416.6666666666667), nullptr, TypeAffichageZero::azDefaut);
    break;
  case TypeAffichable::sColor: ChaineTypeCol.CreateStd(u"___ #AARRGGBB"_s, TAlignment::taLeftJustify, String()); break;
  case TypeAffichable::sFloat: ChaineTypeCol.CreateNombre(10000000, 2, TypeAffichageZero::azDefaut, false); break;
  case TypeAffichable::sInt:
  case TypeAffichable::sInt64:
  case TypeAffichable::sUInt:
  case TypeAffichable::sUInt64: ChaineTypeCol.CreateNombre(2147483647, 0, TypeAffichageZero::azDefaut, false); break;
  default: ChaineTypeCol.CreateStd(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s, TAlignment::taLeftJustify, String()); break;
  }
  // AIndex counts from 0, so 0 is passed on as place 1; a negative value leaves the column where
  // it is.
  if (AIndex >= 0) AListe->DeplacerColonne(Nom, AIndex + 1);
}

bool TInfoColXi::GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) {
  const TypeLigneTable* const Ligne = FAffichageXi->Article(ANumero, TypeArticleAbsent::abNil);
  if (!Ligne || Ligne->FEstUnPere) return false;
  TChampInfo Cellule;
  // An index beyond the cells leaves the default cell, of kind sOther, which is drawn below as
  // empty raw text.
  if (FIndexChamp >= 0 && FIndexChamp < Ligne->Champs.size()) Cellule = Ligne->Champs.at(FIndexChamp);
  if (!FormaterCellule(Cellule, AInfosCell)) {
    AInfosCell.CreateStd(Cellule.Champ, TAlignment::taLeftJustify, String());
    AInfosCell.FFontColor = CouleurTexteBrut;
  }
  return true;
}

// Supplies the title of a group row, which GetInfosCell refuses. The typed title is formatted and
// then reduced to text, so it is left-aligned whatever its kind.
bool TInfoColXi::CompleterInfosCumul(Cardinal ANumero, TypeInfoCumul&, TypeInfosCell& ASpecialiserCell) {
  const TypeLigneTable* const Ligne = FAffichageXi->Article(ANumero, TypeArticleAbsent::abNil);
  if (!Ligne) return true;
  if (TypeInfosCell Titre; FormaterCellule(Ligne->FTitle, Titre))
    ASpecialiserCell.CreateStd(Titre.ToString(TypeInfoCellExport::iceDefault), TAlignment::taLeftJustify, String());
  else
    ASpecialiserCell.CreateStd(Ligne->FTitle.Champ, TAlignment::taLeftJustify, String());
  return true;
}
