// Filled by the look-and-feel and widgets.
