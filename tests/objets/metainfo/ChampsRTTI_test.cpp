/*
 * These tests check field descriptions built from a record's type: names, offsets, parents, texts
 * and values of its fields, including those inside nested records and arrays. The record types at
 * the top each show one situation, and the tests read their fields by adding the described offset
 * to a record's address. The same descriptions serve to build comparers from field names and to
 * list what a view should show. A record with its own text representation counts as one field in
 * the standard view.
 */
#include "objets/metainfo/ChampsRTTI.h"

#include "objets/metainfo/BaseStringRepr.h"
#include "objets/metainfo/DescriptionTypes.h"
#include "plateforme/DateHeure.h"
#include "plateforme/EnsembleNonType.h"
#include "plateforme/TableauEnum.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <QList>

#include <string>

namespace {

enum class Lettre : Byte { x, y, z };
BOOST_DESCRIBE_ENUM(Lettre, x, y, z)

struct SousRecord {
  Integer c;
  Integer d;
};
// The members are named by hand. One left out here would have no description, and the order given
// is the order of the fields in the lists checked below.
BOOST_DESCRIBE_STRUCT(SousRecord, (), (c, d))

struct Imbrique {
  Integer a;
  SousRecord b;
};
BOOST_DESCRIBE_STRUCT(Imbrique, (), (a, b))

struct AvecTableaux {
  // Covers the ways a field can hold several values: indexed by an enumeration, fixed, with two
  // dimensions, dynamic, and as bytes.
  TTableauEnum<Lettre, SousRecord> t;
  std::array<Word, 3> n;
  Integer m[2][2];
  QList<Cardinal> l;
  TBytes o;
};
BOOST_DESCRIBE_STRUCT(AvecTableaux, (), (t, n, m, l, o))

struct Personne {
  QString Nom;
  Integer Age;
  Lettre Groupe;
};
BOOST_DESCRIBE_STRUCT(Personne, (), (Nom, Age, Groupe))

// A record shown as one text: its sub-fields are hidden from the standard view.
struct Point {
  Integer X;
  Integer Y;
};
BOOST_DESCRIBE_STRUCT(Point, (), (X, Y))

class TStringReprPoint final : public TStringReprDecl {
public:
  constexpr TStringReprPoint() = default;
  String ToStringRepr(const void* AContenu) const override {
    const Point& P = *static_cast<const Point*>(AContenu);
    return u"(%1;%2)"_s.arg(P.X).arg(P.Y);
  }
};
constexpr TStringReprPoint CStringReprPoint;

struct Trace {
  Point Position;
  bool Visible;
};
BOOST_DESCRIBE_STRUCT(Trace, (), (Position, Visible))

// One field per way a value is held, and one whose type has no description.
struct Releve {
  TDateTime Date;
  double Mesure;
  Lettre Groupe;
  TEnsembleNonType<4> Jours;
  std::array<Word, 2> Paire;
  Point Lieu;
  std::string Libre;
};
BOOST_DESCRIBE_STRUCT(Releve, (), (Date, Mesure, Groupe, Jours, Paire, Lieu, Libre))

}  // namespace

// Must stand outside the unnamed namespace, like the template it specializes, and before the type
// is first described.
template <>
struct DefaultStringRepr<Point> {
  static constexpr TClassStringReprDecl Classe = &CStringReprPoint;
};

namespace {

TEST(ChampsRTTI, ChampsImbriquesDansLOrdre) {
  // With true the description goes down into nested records. A parent comes before its children,
  // whose names are prefixed with its own.
  const auto Infos = CreerInfosChamps(TypeInfo<Imbrique>(), true);
  EXPECT_EQ(Infos->GetNomChamps(), (QStringList{u"a"_s, u"b"_s, u"b.c"_s, u"b.d"_s}));
  const TInfoChamp* LC = Infos->GetInfoChamp(u"B.C"_s);
  ASSERT_NE(LC, nullptr);
  // Offsets count from the start of the outer record, not of the nested one: with 4-byte integers
  // b starts at 4, so b.c is at 4 and b.d at 8.
  EXPECT_EQ(LC->Offset(), static_cast<Integer>(offsetof(Imbrique, b) + offsetof(SousRecord, c)));
  EXPECT_EQ(Infos->GetInfoChamp(u"b.d"_s)->Offset(),
            static_cast<Integer>(offsetof(Imbrique, b) + offsetof(SousRecord, d)));
  EXPECT_EQ(LC->Parent(), Infos->GetInfoChamp(u"b"_s));
  EXPECT_EQ(LC->GetTypeInfo(), TypeInfo<Integer>());
  EXPECT_EQ(LC->Size(), 4);
  EXPECT_EQ(LC->ToString(), u"b.c @%1 : tkInteger"_s.arg(LC->Offset()));
  // The lookup is static and takes the description as an argument, so a null one gives null like
  // an unknown name. Letter case does not matter, as "B.C" showed above.
  EXPECT_EQ(TInfosChamps::GetInfoChamp(nullptr, u"a"_s), nullptr);
  EXPECT_EQ(Infos->GetInfoChamp(u"inconnu"_s), nullptr);
}

TEST(ChampsRTTI, TableauxRecursifs) {
  const auto Infos = CreerInfosChamps(TypeInfo<AvecTableaux>(), true);
  // Elements are named after the enumeration's values or by their index, and elements that are
  // records open up in turn. The two-dimensional array m and the dynamic arrays stay single
  // fields; the length of a dynamic array belongs to the value, not to the type.
  const QStringList Attendus = {u"t"_s,      u"t[x]"_s, u"t[x].c"_s, u"t[x].d"_s, u"t[y]"_s, u"t[y].c"_s,
                                u"t[y].d"_s, u"t[z]"_s, u"t[z].c"_s, u"t[z].d"_s, u"n"_s,    u"n[0]"_s,
                                u"n[1]"_s,   u"n[2]"_s, u"m"_s,      u"l"_s,      u"o"_s};
  EXPECT_EQ(Infos->GetNomChamps(), Attendus);
  const Integer LBase = static_cast<Integer>(offsetof(AvecTableaux, t));
  // z is the third value, so two records of 8 bytes come before it; d adds 4, which makes 20 from
  // the start of t.
  EXPECT_EQ(Infos->GetInfoChamp(u"t[z].d"_s)->Offset(),
            LBase + static_cast<Integer>(2 * sizeof(SousRecord) + offsetof(SousRecord, d)));
  EXPECT_EQ(Infos->GetInfoChamp(u"t"_s)->ValeursEnum(), (QStringList{u"x"_s, u"y"_s, u"z"_s}));
  EXPECT_EQ(Infos->GetInfoChamp(u"n[2]"_s)->Offset(), static_cast<Integer>(offsetof(AvecTableaux, n) + 4));
  // A byte array gets the byte-array comparer; other dynamic arrays none.
  EXPECT_TRUE(Infos->GetInfoChamp(u"o"_s)->Comparateur());
  EXPECT_FALSE(Infos->GetInfoChamp(u"l"_s)->Comparateur());

  AvecTableaux LValeur{};
  // Filling the list after the description was made changes the text but not the fields: the
  // content is read from the record at each call.
  LValeur.l = {1, 2};
  EXPECT_EQ(Infos->GetInfoChamp(u"l"_s)->StrContenuChamp(&LValeur), u"[1,2]"_s);
  EXPECT_EQ(Infos->GetInfoChamp(u"o"_s)->StrContenuChamp(&LValeur), u"[]"_s);
  EXPECT_EQ(Infos->GetInfoChamp(u"n"_s)->StrContenuChamp(&LValeur), u"[0,0,0]"_s);
}

TEST(ChampsRTTI, DescriptionAPlat) {
  const auto Infos = CreerInfosChamps(TypeInfo<AvecTableaux>(), false);
  // Without recursion the name carries the number of elements, or for a dynamic array the size of
  // one: 4 for Cardinal, 1 for a byte. The array m does not appear in this form.
  EXPECT_EQ(Infos->GetNomChamps(), (QStringList{u"t[3]"_s, u"n[3]"_s, u"l[Dyn(4)]"_s, u"o[Dyn(1)]"_s}));
  // A type that is not a record gives a description without fields, not a null one.
  EXPECT_EQ(CreerInfosChamps(TypeInfo<Integer>(), true)->Nombre(), 0);
}

TEST(ChampsRTTI, ComparateurParNoms) {
  const auto Infos = CreerInfosChamps(TypeInfo<Personne>(), true);
  const Personne Eleve{u"élodie"_s, 12, Lettre::x};
  const Personne Autre{u"Elodie"_s, 30, Lettre::y};
  const Personne Zoe{u"Zoé"_s, 12, Lettre::x};

  // In a field name a leading ! ignores case and accents, and a trailing ^ sorts in descending
  // order. The text form below keeps the first mark and drops the second.
  const TComparateurChamps SansCasse({u"!Nom^"_s, u"Age"_s}, Infos.get());
  EXPECT_EQ(SansCasse.NbChamps(), 2);
  EXPECT_EQ(SansCasse.ToString(), u"[!Nom, Age]"_s);
  // Equal names ignoring case and accents: the age decides, ascending.
  EXPECT_EQ(SansCasse.ComparerArticles(&Eleve, &Autre), -1);
  // The last argument limits how many fields are compared. With 1 the age is no longer reached and
  // the equal names decide.
  EXPECT_EQ(SansCasse.ComparerArticles(&Eleve, &Autre, 1), 0);
  // Descending on the name.
  EXPECT_EQ(SansCasse.ComparerArticles(&Zoe, &Eleve), -1);

  const TComparateurChamps AvecCasse({u"Nom"_s}, Infos.get());
  EXPECT_NE(AvecCasse.ComparerArticles(&Eleve, &Autre), 0);

  // Fields can also be given by their descriptions instead of names. The order is then ascending,
  // y after x.
  const TComparateurChamps ParDescriptions(QList<TInfoChamp*>{Infos->GetInfoChamp(u"groupe"_s)});
  EXPECT_EQ(ParDescriptions.ComparerArticles(&Autre, &Eleve), 1);
}

TEST(ChampsRTTI, ComparateurRefuse) {
  const auto LInfos = CreerInfosChamps(TypeInfo<AvecTableaux>(), true);
  // The marks are removed before the name is looked up, so the message shows the bare name.
  EXPECT_LEVE(TComparateurChamps({u"!Inexistant^"_s}, LInfos.get()), EExceptionErreurCreationIndex,
              u"Erreur lors de la création de l'index : Champ \"Inexistant\" inexistant ou infos RTTI "
              u"non renseignées ! : "_s);
  // The field exists but has no comparer. It is refused when the comparer is built, so no
  // comparison can meet the problem later.
  EXPECT_THROW(TComparateurChamps({u"l"_s}, LInfos.get()), EExceptionErreurCreationIndex);
  EXPECT_THROW(TComparateurChamps({u"a"_s}, nullptr), EExceptionErreurCreationIndex);
}

TEST(ChampsRTTI, ValeursEtContenus) {
  const auto Infos = CreerInfosChamps(TypeInfo<Personne>(), true);
  Personne LPersonne{u"Léa"_s, 7, Lettre::z};
  const TInfoChamp* LGroupe = Infos->GetInfoChamp(u"Groupe"_s);
  EXPECT_TRUE(LGroupe->CheckValue(&LPersonne));
  EXPECT_EQ(LGroupe->StrContenuChamp(&LPersonne), u"z"_s);
  // The byte is written directly because the enumeration has no such value: x, y and z are 0, 1
  // and 2, so 3 is just out of range. An Integer has no such bounds, and -1 passes below.
  reinterpret_cast<Byte&>(LPersonne.Groupe) = 3;
  EXPECT_FALSE(LGroupe->CheckValue(&LPersonne));
  LPersonne.Age = -1;
  EXPECT_TRUE(Infos->GetInfoChamp(u"Age"_s)->CheckValue(&LPersonne));
  EXPECT_EQ(Infos->StrContenuSimple(&LPersonne, TypeModeFiltreChamps::mfRaw).first(), u"Léa"_s);
  // Boolean and Cardinal accessors touch only fields of exactly that type.
  EXPECT_EQ(Infos->GetInfoChamp(u"Age"_s)->GetCardinal(&LPersonne), 0u);
  Infos->GetInfoChamp(u"Age"_s)->SetBoolean(&LPersonne, true);
  EXPECT_EQ(LPersonne.Age, -1);
}

TEST(ChampsRTTI, FiltreStandard) {
  const auto Infos = CreerInfosChamps(TypeInfo<Trace>(), true);
  EXPECT_EQ(Infos->GetNomChamps(), (QStringList{u"Position"_s, u"Position.X"_s, u"Position.Y"_s, u"Visible"_s}));
  const Trace LTrace{{3, 4}, true};
  // Position.X and Position.Y are described but not shown, since the text of their parent already
  // contains them. Raw mode still lists the four fields.
  EXPECT_EQ(Infos->StrContenuSimple(&LTrace, TypeModeFiltreChamps::mfStd), (QStringList{u"(3;4)"_s, u"True"_s}));
  // One placeholder per field shown, so a row for a missing record lines up with the others.
  EXPECT_EQ(Infos->ContenuInexistant(TypeModeFiltreChamps::mfStd), (QStringList{u"<>"_s, u"<>"_s}));
  EXPECT_EQ(Infos->NomsChamps(TypeModeFiltreChamps::mfRaw).size(), 4);
  EXPECT_TRUE(Infos->GetInfoChamp(u"Position.X"_s)->Parent_Has_Repr());
}

TEST(ChampsRTTI, ValeursAffichables) {
  const auto Infos = CreerInfosChamps(TypeInfo<Releve>(), true);
  const Releve LReleve{EncodeDate(2001, 11, 5), 2.5, Lettre::y, {1, 9}, {7, 8}, {3, 4}, "x"};
  const QList<TValueAffichable> Valeurs = Infos->GetValuesAffichables(&LReleve, TypeModeFiltreChamps::mfStd);
  // The point has a representation: it is one field, its coordinates are hidden.
  ASSERT_EQ(Valeurs.size(), 9);

  EXPECT_EQ(Valeurs[0].AsString, DateTimeToStr(LReleve.Date));
  // The value keeps the type of its field: a date is not handed over as a plain double, even
  // though it can be built from one.
  EXPECT_EQ(Valeurs[0].Value.metaType(), QMetaType::fromType<TDateTime>());
  EXPECT_NE(Valeurs[0].Value.metaType(), QMetaType::fromType<double>());
  EXPECT_EQ(Valeurs[0].Value.value<TDateTime>(), LReleve.Date);

  EXPECT_EQ(Valeurs[1].Value.metaType(), QMetaType::fromType<double>());
  EXPECT_EQ(Valeurs[1].Value.toDouble(), 2.5);

  EXPECT_EQ(Valeurs[2].AsString, u"y"_s);
  EXPECT_EQ(Valeurs[2].Value.value<Lettre>(), Lettre::y);

  EXPECT_EQ(Valeurs[3].AsString, u"[1,9]"_s);
  EXPECT_EQ(Valeurs[3].Value.value<TEnsembleNonType<4>>(), (TEnsembleNonType<4>{1, 9}));

  // A fixed array is the list of its elements, each also listed on its own.
  EXPECT_EQ(Valeurs[4].AsString, u"[7,8]"_s);
  EXPECT_EQ(Valeurs[4].Value.toList(), (QVariantList{QVariant::fromValue(Word{7}), QVariant::fromValue(Word{8})}));
  EXPECT_EQ(Valeurs[6].Value.value<Word>(), 8);

  EXPECT_EQ(Valeurs[7].AsString, u"(3;4)"_s);
  // The text is short, but the value is still the whole record, coordinates included.
  EXPECT_EQ(Valeurs[7].Value.value<Point>().Y, 4);

  // Without type information there is no value to give.
  EXPECT_FALSE(Valeurs[8].Value.isValid());
}

}  // namespace
