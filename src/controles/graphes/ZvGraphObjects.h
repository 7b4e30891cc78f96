#pragma once
// The data every graph draws: a value (TGraphValue), a series of values in abscissa order (TSerie), the
// series of a graph (TSeries), on one sorted object list (TObjectsSorted); the order of values, the ordinate
// ticks of a graph (CalculerGraduations) and a point-in-polygon test. A NaN number is a missing value.
// Main thread only.

#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"

#include "noyau/calcul/Point2D.h"
#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Objet.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class TSerie;
class TZvPngImage;

enum class TCollectionNotification : Byte { cnAdded, cnRemoved, cnExtracted };

class TGraphValue : public TObject {
  NORVIK_CLASSE(TGraphValue, TObject);

public:
  // The slot of the value's abscissa, in pixels.
  struct TDomain {
    Integer X1 = 0;
    Integer X2 = 0;
  };
  // Where the pie graph drew the value.
  struct TPieValueRec {
    bool ValGrouped = false;
    TRect ValLgdRect;
    TPoint ValM1;
    TPoint ValM2;
    float ValStartAngle = 0;
    float ValSweepAngle = 0;
    float ValMedianAngle = 0;
    TPoint ValANG1;
    TPoint ValANG2;
  };

  TGraphValue() = default;

  Integer Id() const { return ValId; }
  TSerie* Serie() const { return ValSerie; }
  TPoint2D& VecCenter() { return VecCenterGraphCenterRect; }

  // Everything but the layout (domain, rectangle), the second number, the share and the picture and glyph.
  void Assign(const TGraphValue& AGraphValue);
  void AssignValuesVector(double AX, double AY);
  double ValDoubleNoNan() const;
  // The value, 0 when it is missing or infinite: the share a finite whole can give it.
  double ValDoubleFini() const;
  // ValRect, or, when it is no higher than a double click's tolerance, grown by it away from the zero line.
  TRect ValRectMin() const;
  // "%.0f" for a whole number, "%.2f" otherwise, empty for a missing one; the second number when both are
  // non-zero.
  String ValDoubleToString() const;

  TDomain ValDomain;
  TPieValueRec ValPieInfo;
  bool ValSelected = false;
  TColor ValColor = clNone;
  TColor ValTxtColor = clNone;
  TColor ValTxtBrushColor = clNone;
  String ValName;
  String ValHint;
  TAlignment ValTxtHAlign = TAlignment::taLeftJustify;
  TypeInfoChar ValInfoChar;
  // Not owned.
  TZvPngImage* ValGraphic = nullptr;
  TAlignment ValPicHAlign = TAlignment::taLeftJustify;
  bool ValAvecSuperposition = false;
  double ValDouble = 0;
  double ValDoubleBackup = 0;
  Byte ValBrushAlpha = 0;
  TBrushStyle ValBrushStyle = TBrushStyle::bsSolid;
  TPenStyle ValPenStyle = TPenStyle::psSolid;
  Integer ValPenWidth = 0;
  double ValPerCent = 0;
  TRect ValRect;
  // Not owned.
  TObject* ValObject = nullptr;
  Integer ValTag = 0;

protected:
  ~TGraphValue() override = default;

private:
  template <class T>
  friend class TObjectsSorted;
  friend class TSerie;

  Integer ValId = -1;
  TSerie* ValSerie = nullptr;
  TPoint2D VecCenterGraphCenterRect;
};

// The order of values: by number (a missing one as 0, equal within 1E-12 relative), then by label, ASCII
// letters without case. Not a stable order for values equal in both.
Integer CompareGraphValues(const TGraphValue* ALeft, const TGraphValue* ARight);

// A list of objects, owning them or not, that knows whether it is sorted; every change clears the mark.
template <class T>
class TObjectsSorted {
public:
  using TComparer = std::function<Integer(const T*, const T*)>;

  explicit TObjectsSorted(bool AOwnsObjects, TComparer AComparer)
      : FOwnsObjects(AOwnsObjects), FComparer(std::move(AComparer)) {}
  TObjectsSorted(const TObjectsSorted&) = delete;
  TObjectsSorted& operator=(const TObjectsSorted&) = delete;
  virtual ~TObjectsSorted() { Vider(); }

  Integer Count() const { return Integer(FItems.size()); }
  bool OwnsObjects() const { return FOwnsObjects; }
  T* Get(Integer AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) throw EArgumentOutOfRangeException(SArgumentOutOfRange);
    return FItems[std::size_t(AIndex)];
  }
  typename std::vector<T*>::const_iterator begin() const { return FItems.begin(); }
  typename std::vector<T*>::const_iterator end() const { return FItems.end(); }

  T* Add(T* AItem) {
    FItems.push_back(AItem);
    Notify(AItem, TCollectionNotification::cnAdded);
    return AItem;
  }
  // Removes the item at AIndex, freed when the list owns its items.
  void Delete(Integer AIndex) {
    T* const Item = Get(AIndex);
    FItems.erase(FItems.begin() + AIndex);
    Notify(Item, TCollectionNotification::cnRemoved);
  }
  // Takes the item out without freeing it; nullptr when absent.
  T* Extract(T* AItem) {
    const auto Position = std::find(FItems.begin(), FItems.end(), AItem);
    if (Position == FItems.end()) return nullptr;
    FItems.erase(Position);
    Notify(AItem, TCollectionNotification::cnExtracted);
    return AItem;
  }
  void Vider() {
    while (!FItems.empty())
      Delete(Count() - 1);
  }
  // Sorts by the comparer unless the list is known to be sorted.
  void Trier() {
    if (FTrie) return;
    std::sort(FItems.begin(), FItems.end(), [this](const T* A, const T* B) { return FComparer(A, B) < 0; });
    FTrie = true;
  }
  bool EstTrie() const { return FTrie; }
  Integer GetNumero() const { return FNumero; }

protected:
  virtual void Notify(T* AItem, TCollectionNotification AAction) {
    if (AAction == TCollectionNotification::cnRemoved && FOwnsObjects) AItem->Free();
    FTrie = false;
  }

  bool FTrie = false;
  Integer FNumero = 0;

private:
  std::vector<T*> FItems;
  const bool FOwnsObjects;
  const TComparer FComparer;
};

enum class TypeGenreSerie : Byte { gsPoints, gsBarres, gsFonds };
enum class TypeFormePoint : Byte { fpRectangle, fpEllipse, fpTriangle };

class TSerie final : public TObject, public TObjectsSorted<TGraphValue> {
  NORVIK_CLASSE(TSerie, TObject);

public:
  using TNotification = std::function<void(TGraphValue* AValue, TCollectionNotification AAction)>;

  // Owning its values.
  TSerie();

  void Assign(const TSerie& ASerie);
  TGraphValue* AjouterValeur(const String& ANom, double AValeur, TColor ACouleur, TBrushStyle AStyle);
  TGraphValue* AjouterValeurSimple(const String& ANom, double AValeur, TColor ACouleur) {
    return AjouterValeur(ANom, AValeur, ACouleur, TBrushStyle::bsSolid);
  }
  TGraphValue* AjouterValeurCouleurSerie(const String& ANom, double AValeur) {
    return AjouterValeur(ANom, AValeur, FCouleur, TBrushStyle::bsSolid);
  }
  TGraphValue* GetValeur(Integer AIndex) const { return Get(AIndex); }
  // The fill pattern of the bars and legend symbol, made empty at the first call.
  TBitmap& GetImage();
  bool AUneImage() const { return FImage && FImage->Width() > 0 && FImage->Height() > 0; }
  void SetNumero(Integer ANumero) { FNumero = ANumero; }

  TNotification OnNotification;
  String FNom;
  String FTitreBulle;
  TColor FCouleur = clBlack;
  double FMediane = 0;
  double FMoyenne = 0;
  Integer FEpaisseurTrait = 0;
  TypeGenreSerie FGenre = TypeGenreSerie::gsPoints;
  TypeFormePoint FFormePoint = TypeFormePoint::fpRectangle;
  bool FAireSousCourbe = false;
  TRect FRectLegende;
  bool FAfficherMoyenne = false;
  bool FAfficherMediane = false;
  bool FSansSymboleLegende = false;

protected:
  ~TSerie() override = default;
  void Notify(TGraphValue* AItem, TCollectionNotification AAction) override;

private:
  std::unique_ptr<TBitmap> FImage;
};

class TSeries final : public TObject, public TObjectsSorted<TSerie> {
  NORVIK_CLASSE(TSeries, TObject);

public:
  // The graph's own list owns its series; views made while drawing do not.
  explicit TSeries(bool AOwnsObjects = true);

  void Assign(const TSeries& ASeries);
  TSerie* GetSerie(Integer AIndex) const { return Get(AIndex); }

protected:
  ~TSeries() override = default;
  void Notify(TSerie* AItem, TCollectionNotification AAction) override;
};

// The ordinate ticks between AMin and AMax, at least ANbMinLignes of them on a round step (whole when the
// data are whole); with AAjuster the range widens to the ticks. False, with no ticks and the range unchanged,
// for an empty or missing range, and for one that no step divides (infinite, or finer than a double counts).
bool CalculerGraduations(const TSeries* ASeries, double& AMin, double& AMax, std::vector<double>& AGraduations,
                         Integer ANbMinLignes, bool AAjuster);
// By the crossings of the ray going right: points on a left edge are inside, on a right edge outside.
bool PointDansPolygone(Integer AX, Integer AY, const std::vector<TPoint>& APoints);
