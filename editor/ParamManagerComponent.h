#pragma once

class Parameter;

/**
    A control bound to one framework parameter. The editor asks a control for
    its parameter index through this interface, and binds it again when the
    parameter's default changes. Message thread only.
*/
class ParamManagerComponent
{
public:
    virtual ~ParamManagerComponent() = default;

    /** Binds the control to the parameter at that index of the plug-in's
        list and refreshes it from the parameter. */
    virtual void updateFromParameter (Parameter* parameter, int index) = 0;

    /** The bound parameter, or null while unbound. */
    Parameter* getParameter() const noexcept    { return parameter; }

    /** The bound parameter's index, or -1 while unbound. */
    int getParameterIndex() const noexcept      { return parameterIndex; }

protected:
    Parameter* parameter = nullptr;
    int parameterIndex = -1;
};
