/*
 * Holds the room-rate editor's message texts and turns a RoomRecord into the named parameters of
 * the Add, Change and Delete statements, which RoomStore::Execute prepares and runs.
 * MissingFieldMessage checks the same six fields these functions bind. Rates pass through
 * RoomValues::Text, so a NULL rate is bound as an empty text and a double such as 698.5 as
 * "698.5".
 */
#include "rates/RoomRates.h"

#include "rates/RoomStore.h"

using namespace Qt::Literals::StringLiterals;

namespace RoomRates {

const QString CheckCaption = u"数据校验...."_s;
const QString AddedText = u"确认成功.....,谢谢！"_s;
const QString ChangedText = u"修改确认成功.....,谢谢！"_s;
const QString DeleteCaption = u"删除确认...."_s;
const QString PickToDeleteText = u"请先在列表中双击选择要删除的房型.....,谢谢！"_s;
const QString DeletedText = u"删除成功.....,谢谢！"_s;

QString DeleteQuestion(const QString &code)
{
    return u"确定删除类型代码为“%1”的全部展示房型吗？删除后不能恢复.....,谢谢！"_s.arg(code);
}

QString MissingCodeMessage()
{
    return u"请输入展示房型代码.....,谢谢！"_s;
}

// The array order is the check order, so with several empty fields the message names the earliest
// one; reordering the entries changes which message the form shows. Rates are checked through
// Text, so NULL counts as empty while a numeric 0 reads "0" and passes.
std::optional<QString> MissingFieldMessage(const RoomRecord &entry)
{
    const std::pair<QString, QString> checks[] = {
        {entry.Roomname, u"请输入展示房型名称.....,谢谢！"_s},
        {entry.Code, MissingCodeMessage()},
        {RoomValues::Text(entry.Stdprice), u"请输入展示房型挂牌价.....,谢谢！"_s},
        {RoomValues::Text(entry.Saleprice), u"请输入展示房型执行价.....,谢谢！"_s},
        {RoomValues::Text(entry.clubprice), u"请输入展示房会员价.....,谢谢！"_s},
        {entry.Flag, u"请输入展示房性价比.....,谢谢！"_s},
    };
    for (const auto &[field, message] : checks) {
        if (field.isEmpty())
            return message;
    }
    return std::nullopt;
}

Status Add(RoomStore &store, const RoomRecord &entry)
{
    // Each name binds as :name in RoomStatements::Add, and every value is bound as a text, so a
    // rate held as the double 268.0 goes in as "268".
    return store.Execute(RoomStatements::Add, {{u"Roomname"_s, entry.Roomname},
                                               {u"Code"_s, entry.Code},
                                               {u"Stdprice"_s, RoomValues::Text(entry.Stdprice)},
                                               {u"Saleprice"_s, RoomValues::Text(entry.Saleprice)},
                                               {u"clubprice"_s, RoomValues::Text(entry.clubprice)},
                                               {u"Flag"_s, entry.Flag}});
}

Status Change(RoomStore &store, const RoomRecord &entry)
{
    // These names must match the placeholders of RoomStatements::Change (Std, sale, club), not the
    // column names. Code is used only in its Where clause, so a code cannot be changed through
    // this call.
    return store.Execute(RoomStatements::Change, {{u"Roomname"_s, entry.Roomname},
                                                  {u"Std"_s, RoomValues::Text(entry.Stdprice)},
                                                  {u"sale"_s, RoomValues::Text(entry.Saleprice)},
                                                  {u"club"_s, RoomValues::Text(entry.clubprice)},
                                                  {u"Flag"_s, entry.Flag},
                                                  {u"Code"_s, entry.Code}});
}

Status Delete(RoomStore &store, const QString &code)
{
    return store.Execute(RoomStatements::Delete, {{u"Code"_s, code}});
}

} // namespace RoomRates
