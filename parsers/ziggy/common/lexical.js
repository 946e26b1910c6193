// Lexical pieces that Ziggy documents and Ziggy schemas have in common.

module.exports = {
  // Field names, enum tags and type names.
  identifier: /[A-Za-z_][A-Za-z0-9_]*/,
};
