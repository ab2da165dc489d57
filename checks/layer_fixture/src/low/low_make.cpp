// A lower file that makes an upper folder's object by its kind name: the
// check must report line 4 and not this comment, which names "HighO" too.
void MakeHigh(Engine& e) {
  e.create("HighO", 0, 0);  /* "HighO" in a comment again */
}
