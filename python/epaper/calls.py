"""The C functions' TypeError for arguments they do not take: the arguments
described by their type and size rather than printed whole, so that a frame
given with a wrong number beside it does not fill the screen with its bytes."""

import functools

_PRINTED_UP_TO = 40  # characters of an argument's repr
_BINDINGS_WORDS = "incompatible function arguments"
_INVOKED = "Invoked with:"


def described(value):
    """An argument as a message names it: small ones as they are, a buffer
    or a long text by its type and size."""
    text = repr(value)
    if len(text) <= _PRINTED_UP_TO:
        return text
    try:
        return f"{type(value).__name__} of {memoryview(value).nbytes} bytes"
    except TypeError:
        pass
    try:
        return f"{type(value).__name__} of length {len(value)}"
    except TypeError:
        return f"a {type(value).__name__}"


def _with_short_type_errors(function):
    @functools.wraps(function)
    def call(*args, **kwargs):
        try:
            return function(*args, **kwargs)
        except TypeError as error:
            text = str(error)
            if _BINDINGS_WORDS not in text or _INVOKED not in text:
                raise
            given = [described(value) for value in args]
            given += [f"{name}={described(value)}" for name, value in kwargs.items()]
            head = text[: text.index(_INVOKED)]
            raise TypeError(f"{head}{_INVOKED} {', '.join(given)}") from None

    return call


def shorten_type_errors(module):
    """Every function of the compiled module, wrapped in place."""
    for name in dir(module):
        value = getattr(module, name)
        if type(value).__name__ == "builtin_function_or_method":
            setattr(module, name, _with_short_type_errors(value))
