// The table engine on a million rows like the seeded contact person: insert at the front,
// assign, post; walk all rows; delete from the front. Prints time and bytes per row.
#include "platform/dataset/BooleanField.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/IntegerField.h"
#include "platform/dataset/StringField.h"
#include "platform/dataset/WideStringField.h"

#include <QElapsedTimer>

#include <malloc.h>

#include <cstdio>

namespace {

constexpr int ROWS = 1'000'000;

size_t heapInUse()
{
    // glibc's count of bytes currently allocated; the difference across the insert loop is the
    // table's growth.
    return mallinfo2().uordblks;
}

} // namespace

int main()
{
    TClientDataSet table;
    table.setObjectName(QStringLiteral("cdKontaktisikud"));
    // Names the field, sets its size only when one is given, and returns the same pointer with its
    // own type so its setters stay callable.
    const auto add = [&table](auto *field, const char *name, int size = 0) {
        field->setFieldName(QString::fromLatin1(name));
        if (size)
            field->setSize(size);
        return field;
    };
    add(new TIntegerField(&table), "KontaktIsikID");
    add(new TIntegerField(&table), "IsikID");
    auto *code = add(new TStringField(&table), "Isikukood");
    auto *surname = add(new TWideStringField(&table), "Perenimi", 200);
    auto *name = add(new TWideStringField(&table), "Eesnimi", 200);
    auto *phone = add(new TStringField(&table), "Telefon", 100);
    add(new TStringField(&table), "MobiilTelefon", 25);
    add(new TStringField(&table), "Email", 255);
    add(new TStringField(&table), "Aadress", 255);
    add(new TIntegerField(&table), "SeosPatsiendigaID");
    add(new TBooleanField(&table), "ArveSaaja");
    add(new TIntegerField(&table), "KontaktIsikuIsikID");
    add(new TBooleanField(&table), "EsmaneKontaktIsik");
    table.CreateDataSet();

    // Built once, outside the timed loop, so the loop measures only the table's work.
    const QString tiirakas = QStringLiteral("TIIRAKAS");
    const QString arvek = QStringLiteral("ARVEK");
    const size_t heapBefore = heapInUse();
    QElapsedTimer timer;
    timer.start();
    // Only four of the thirteen fields are assigned on each row; the rest stay as Insert leaves
    // them.
    for (int i = 0; i < ROWS; ++i) {
        table.Insert();
        code->setAsAnsiString("90000000003");
        surname->setAsString(tiirakas);
        name->setAsString(arvek);
        phone->setAsAnsiString("+372000123");
        table.Post();
    }
    const double insertNs = double(timer.nsecsElapsed()) / ROWS;
    // Read right after the inserts, before the walk or the deletes can allocate or free anything.
    const double bytesPerRow = double(heapInUse() - heapBefore) / ROWS;

    timer.restart();
    qsizetype characters = 0;
    // The summed lengths are printed, so the reads have a visible result.
    for (table.First(); table.CurrentRow() < table.RecordCount() - 1; table.Next())
        characters += surname->AsString().size();
    const double walkNs = double(timer.nsecsElapsed()) / ROWS;

    timer.restart();
    // Deletes at the current row, starting from the first, until no row is left.
    table.First();
    while (!table.IsEmpty())
        table.Delete();
    const double deleteNs = double(timer.nsecsElapsed()) / ROWS;

    std::printf("rows                              %d\n", ROWS);
    std::printf("insert at front, assign, post     %.0f ns per row\n", insertNs);
    std::printf("walk all rows, read a field       %.0f ns per row (%lld characters)\n", walkNs,
                static_cast<long long>(characters));
    std::printf("delete from the front             %.0f ns per row\n", deleteNs);
    std::printf("memory                            %.0f bytes per row (target at most 400)\n",
                bytesPerRow);
    return 0;
}
