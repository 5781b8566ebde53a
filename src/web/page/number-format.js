// How the browser's language writes numbers, for the game's number reader
// (the glue's numberFormat() reads what this gives).

// The format of navigator.language, or {} (the plain format) where its tag
// is unusable: "C" from a POSIX locale, "", a tag no number format knows.
export function browserNumberFormat() {
  try {
    const [language] = Intl.NumberFormat.supportedLocalesOf(navigator.language ?? []);
    if (language)
      return numberFormatOf(language);
  } catch {
    // A tag that is no language tag at all: RangeError.
  }
  return {};
}

// The symbols and the grouping with which `language` writes numbers, read
// off numbers that Intl writes in it. Groups are counted in digits, not
// UTF-16 units: some scripts' digits lie beyond the BMP.
function numberFormatOf(language) {
  const partsOf = (value, options) => new Intl.NumberFormat(language, options).formatToParts(value);
  const symbol = (parts, type) => parts.find((part) => part.type === type)?.value;
  const large = partsOf(-1234567890.5);
  const groups = large.filter((part) => part.type === 'integer').map((part) => [...part.value].length);
  const groupsFrom = [2, 3, 4, 5, 6, 7].find((digits) => partsOf(10 ** (digits - 1)).some((part) => part.type === 'group'));
  return {
    decimalPoint: symbol(large, 'decimal'),
    groupSeparator: symbol(large, 'group'),
    minusSign: symbol(large, 'minusSign'),
    plusSign: symbol(partsOf(1, {signDisplay: 'always'}), 'plusSign'),
    exponent: symbol(partsOf(1, {notation: 'scientific'}), 'exponentSeparator'),
    zeroDigit: partsOf(0)[0].value.codePointAt(0),
    lastGroupSize: groups.at(-1),
    otherGroupSize: groups.length > 2 ? groups.at(-2) : undefined,
    firstGroupMinimum: groupsFrom && groups.length > 1 ? groupsFrom - groups.at(-1) : undefined,
  };
}
