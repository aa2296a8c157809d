#include "workbench/RecordSink.h"

#include "workbench/DataSetError.h"

namespace dravik {

RecordSink::RecordSink(std::vector<FieldDef> fields)
{
    setFields(std::move(fields));
    fieldsFixed_ = true;
}

void RecordSink::setFields(std::vector<FieldDef> fields)
{
    if (fieldsFixed_ || (store_ && store_->size() > 0))
        throw EDataSetError("Field descriptions cannot change while rows are delivered");
    fields_ = std::move(fields);
    store_ = std::make_unique<RowStore>(fields_);
}

void RecordSink::addParam(KeptParam param)
{
    params_.push_back(std::move(param));
}

void RecordSink::noFields()
{
    throw EDataSetError("Rows delivered before the field descriptions");
}

RecordSink::Result RecordSink::take()
{
    if (!store_)
        throw EDataSetError("No field descriptions were delivered");
    return { std::move(fields_), std::move(params_), std::move(store_) };
}

} // namespace dravik
